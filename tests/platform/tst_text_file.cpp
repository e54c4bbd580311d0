/*
 * Checks the text file and the file of ten-byte extended records, including the error number each
 * wrong use or failed operation gives. Most tests write bytes into a new file of the shared
 * temporary folder, then Assign its path and open it with Reset for reading or Rewrite for
 * writing. Checked methods throw EInOutError, which errorOf turns into its number; the NoCheck
 * methods return that number directly, with 0 for success.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

#include "platform/CodePage1250.h"
#include "platform/Exceptions.h"
#include "platform/ExtendedFile.h"
#include "platform/TextFile.h"

namespace {

// Gives 0 when nothing is thrown. Other exception types pass through, so they fail the test
// instead of looking like an error number.
int errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EInOutError &e) {
        return e.Code;
    }
    return 0;
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Each call takes the next name, f1, f2 and so on, so no test reads what another one wrote.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("f%1").arg(++count_));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }
    int count_ = 0;

private slots:
    // What a sequence of number reads gives: values, and 0 once the file ends.
    void readsNumbers_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<double>>("values");
        // The last 0 is not in the content: a read after the final number gives 0 without an
        // error.
        QTest::newRow("blanks and tabs") << QByteArray("1 \t 2.5\t-3") << QList<double>{1, 2.5, -3, 0};
        QTest::newRow("line breaks") << QByteArray("\r\n\n1\r\n\r\n2\r3") << QList<double>{1, 2, 3, 0};
        // The literals are split because a hex escape takes in every hex digit that follows;
        // "\x017" would be one character. Control characters separate numbers as blanks do.
        QTest::newRow("control characters") << QByteArray("\x01" "7\x02" "8\f9") << QList<double>{7, 8, 9};
        QTest::newRow("exponents") << QByteArray("1E3 +2.5e-1 -4e+0") << QList<double>{1000, 0.25, -4};
        // The byte 0x1A ends the file for the reader, so the 6 after it does not count.
        QTest::newRow("Ctrl-Z ends the file") << QByteArray("5\x1a" "6") << QList<double>{5, 0, 0};
        QTest::newRow("empty") << QByteArray() << QList<double>{0, 0};
    }
    void readsNumbers()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<double>, values);
        rtl::TTextFile file;
        file.Assign(write(content));
        file.Reset();
        for (double expected : values)
            QCOMPARE(file.ReadReal(), Extended(expected));
        QVERIFY(file.Eof());
    }

    void badNumber_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("decimal comma") << QByteArray("1,5");
        QTest::newRow("two points") << QByteArray("1.2.3");
        QTest::newRow("word") << QByteArray("abc");
        QTest::newRow("exponent without digits") << QByteArray("1e ");
        QTest::newRow("beyond extended") << QByteArray("1e5000");
        // The value, about 1.1E299, would fit the type; it is the length of the word that makes it
        // invalid.
        QTest::newRow("word of 300 digits") << QByteArray(300, '1');
        // A byte above 127 is no separator. It joins the word, and the word as a whole is invalid;
        // the 1 before it is not returned.
        QTest::newRow("byte above 127") << QByteArray("1\xe9");
    }
    void badNumber()
    {
        QFETCH(QByteArray, content);
        rtl::TTextFile file;
        file.Assign(write(content));
        file.Reset();
        QCOMPARE(errorOf([&] { file.ReadReal(); }), int(rtl::ioInvalidNumber));
    }

    void readLnSkipsTheRestOfTheLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("LF") << QByteArray("1 x y\n2");
        QTest::newRow("CR LF") << QByteArray("1 x y\r\n2");
        QTest::newRow("CR") << QByteArray("1 x y\r2");
    }
    void readLnSkipsTheRestOfTheLine()
    {
        QFETCH(QByteArray, content);
        rtl::TTextFile file;
        file.Assign(write(content));
        file.Reset();
        QCOMPARE(file.ReadReal(), Extended(1));
        // ReadReal stops after the 1, so the rest of the line and its line break are still there
        // to be skipped.
        file.ReadLn();
        QVERIFY(!file.Eof());
        QCOMPARE(file.ReadReal(), Extended(2));
        // The last line has no line break, and ReadLn then stops at the end of the file without an
        // error.
        file.ReadLn();
        QVERIFY(file.Eof());
    }

    void endOfFileTests()
    {
        rtl::TTextFile file;
        file.Assign(write("1\n \t\r\n  "));
        file.Reset();
        file.ReadReal();
        // Blanks and line breaks remain, so Eof is false. SeekEof skips them for good, which is
        // why Eof is true afterwards.
        QVERIFY(!file.Eof());
        QVERIFY(file.SeekEof());
        QVERIFY(file.Eof());
    }

    void resetStartsAgain()
    {
        rtl::TTextFile file;
        file.Assign(write("4 5"));
        file.Reset();
        QCOMPARE(file.ReadReal(), Extended(4));
        // Works on a file that is still open: reading starts again at the first number, with no
        // Close before it.
        QCOMPARE(file.ResetNoCheck(), 0);
        QCOMPARE(file.ReadReal(), Extended(4));
        file.Close();
        QVERIFY(!file.IsOpen());
    }

    void errorNumbers()
    {
        rtl::TTextFile file;
        // Nothing is assigned yet, which has its own number, apart from a file that cannot be
        // found.
        QCOMPARE(file.ResetNoCheck(), int(rtl::ioNotAssigned));
        QCOMPARE(errorOf([&] { file.Close(); }), int(rtl::ioNotOpen));
        QCOMPARE(errorOf([&] { file.Eof(); }), int(rtl::ioNotOpen));
        // Reading an unopened file gives another number than Close and Eof do.
        QCOMPARE(errorOf([&] { file.ReadReal(); }), int(rtl::ioNotOpenForInput));
        file.Assign(dir.filePath(QStringLiteral("chybi.txt")));
        QCOMPARE(file.ResetNoCheck(), int(rtl::ioFileNotFound));
        QCOMPARE(errorOf([&] { file.Reset(); }), int(rtl::ioFileNotFound));
        // Here the folder itself does not exist, which is told apart from a file absent from an
        // existing folder.
        file.Assign(dir.filePath(QStringLiteral("chybi/chybi.txt")));
        QCOMPARE(file.ResetNoCheck(), int(rtl::ioPathNotFound));
        // A folder cannot be opened as a file and counts as access denied.
        file.Assign(dir.path());
        QCOMPARE(file.ResetNoCheck(), int(rtl::ioAccessDenied));
        QVERIFY(!file.IsOpen());
    }

    // Characters one by one, the end mark once the file ends.
    void readsCharactersAndLines()
    {
        rtl::TTextFile file;
        // One line end of each kind: CR LF, LF and CR, then a last line with none.
        file.Assign(write(cp1250::encode(QStringLiteral("dolní\r\nb\nc\rlast"))));
        file.Reset();
        QCOMPARE(file.ReadChar(), Byte('d'));
        // The d has been read already, so the line starts at the next character; the byte for the
        // accented letter comes back decoded.
        QCOMPARE(file.ReadLine(), QStringLiteral("olní"));
        QCOMPARE(file.ReadLine(), QStringLiteral("b"));
        QCOMPARE(file.ReadLine(), QStringLiteral("c"));
        QCOMPARE(file.ReadLine(), QStringLiteral("last"));
        QVERIFY(file.Eof());
        // At the end ReadLine gives an empty text and ReadChar the mark 0x1A, as often as they are
        // called.
        QCOMPARE(file.ReadLine(), QString());
        QCOMPARE(file.ReadChar(), Byte(0x1A));
        QCOMPARE(file.ReadChar(), Byte(0x1A));
        QVERIFY(file.Eof());
    }

    void readCharSeesLineBreaks()
    {
        rtl::TTextFile file;
        file.Assign(write("a\r\nb\x1a" "c"));
        file.Reset();
        // ReadChar gives CR and LF one by one. The 0x1A in the content ends the file, so the c
        // after it is not reached.
        const QList<Byte> expected{'a', '\r', '\n', 'b', 0x1A};
        for (const Byte c : expected)
            QCOMPARE(file.ReadChar(), c);
        QVERIFY(file.Eof());
    }

    // What is written: code page 1250 bytes and CR LF line ends.
    void writesText()
    {
        rtl::TTextFile file;
        const QString path = dir.filePath(QStringLiteral("written.txt"));
        file.Assign(path);
        file.Rewrite();
        file.Write(QStringLiteral("tlumení: °C"));
        file.WriteLn();
        file.WriteLn();
        file.Write(QStringLiteral("x"));
        file.Close();
        QVERIFY(!file.IsOpen());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // In code page 1250 the accented i is ED and the degree sign B0. The second WriteLn makes
        // an empty line, and Close adds no line end after the x.
        QCOMPARE(written.readAll(), QByteArray("tlumen\xed: \xb0" "C\r\n\r\nx"));
    }

    // The file it replaces changes only when the new one is closed.
    void rewriteReplacesOnClose()
    {
        const QString path = write("old content");
        rtl::TTextFile file;
        file.Assign(path);
        file.Rewrite();
        file.Write(QStringLiteral("new"));
        // Opened beside the unfinished file: under this path the old content still stands, so the
        // new text must be kept elsewhere until Close.
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), QByteArray("old content"));
        before.close();
        file.Close();
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("new"));
        // Forgetting an unclosed file keeps the old one.
        file.Rewrite();
        file.Write(QStringLiteral("lost"));
        // Drops what was written since Rewrite; Close is the step that would have put it in place.
        file.Unassign();
        after.seek(0);
        QCOMPARE(after.readAll(), QByteArray("new"));
    }

    void writeErrorNumbers()
    {
        rtl::TTextFile file;
        QCOMPARE(errorOf([&] { file.Rewrite(); }), int(rtl::ioNotAssigned));
        QCOMPARE(errorOf([&] { file.Write(QStringLiteral("x")); }), int(rtl::ioNotOpen));
        // The variant that returns the number instead of throwing it.
        QCOMPARE(file.CloseNoCheck(), int(rtl::ioNotOpen));
        file.Assign(dir.filePath(QStringLiteral("chybi/novy.txt")));
        QCOMPARE(errorOf([&] { file.Rewrite(); }), int(rtl::ioPathNotFound));
        file.Assign(dir.path());
        QCOMPARE(errorOf([&] { file.Rewrite(); }), int(rtl::ioAccessDenied));
        QVERIFY(!file.IsOpen());

        // A file is open for reading or for writing, not both.
        file.Assign(dir.filePath(QStringLiteral("jeden.txt")));
        file.Rewrite();
        QCOMPARE(errorOf([&] { file.Eof(); }), int(rtl::ioNotOpenForInput));
        QCOMPARE(errorOf([&] { file.ReadChar(); }), int(rtl::ioNotOpenForInput));
        QCOMPARE(errorOf([&] { file.ReadLine(); }), int(rtl::ioNotOpenForInput));
        // This Close creates the file, so the Reset that follows finds one to open.
        QCOMPARE(file.CloseNoCheck(), 0);
        file.Reset();
        QCOMPARE(errorOf([&] { file.WriteLn(); }), int(rtl::ioNotOpenForOutput));
        QCOMPARE(file.CloseNoCheck(), 0);
    }

    void standardInputFailsAtOnce()
    {
        // Reading from the standard input must give an error and not wait for a line.
        QCOMPARE(errorOf([] { rtl::ReadLnInput(); }), int(rtl::ioNotOpenForInput));
    }

    void extendedRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("value");
        // The low byte comes first: eight bytes of mantissa, then two of sign and exponent. Here
        // they are 8000000000000000 and 3FFF, which is 1. In the next row A000000000000000 stands
        // for 1.25 and C000 for a minus and 2^1, so -2.5.
        QTest::newRow("1") << QByteArray::fromHex("0000000000000080FF3F") << 1.0;
        QTest::newRow("-2.5") << QByteArray::fromHex("00000000000000A000C0") << -2.5;
        // The record holds 0.1 rounded to 64 bits, which no double can; the comparison below
        // therefore takes 0.1L for this row.
        QTest::newRow("0.1") << QByteArray::fromHex("CDCCCCCCCCCCCCCCFB3F") << 0.1;
        QTest::newRow("zero") << QByteArray(10, '\0') << 0.0;
        QTest::newRow("infinity") << QByteArray::fromHex("0000000000000080FF7F")
                                  << std::numeric_limits<double>::infinity();
    }
    void extendedRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, value);
        const Extended decoded = rtl::DecodeExtended(reinterpret_cast<const unsigned char *>(bytes.constData()));
        if (std::isinf(value))
            QVERIFY(std::isinf(decoded));
        else
            QCOMPARE(decoded, value == 0.1 ? 0.1L : Extended(value));
    }

    void extendedDenormalAndNaN()
    {
        // Exponent 0 and mantissa 1: the smallest value above zero that the format has.
        const QByteArray smallest = QByteArray::fromHex("01000000000000000000");
        QCOMPARE(rtl::DecodeExtended(reinterpret_cast<const unsigned char *>(smallest.constData())),
                 std::numeric_limits<Extended>::denorm_min());
        const QByteArray nan = QByteArray::fromHex("00000000000000C0FFFF");
        // NaN is not equal to itself, so it cannot be checked by comparing.
        QVERIFY(std::isnan(rtl::DecodeExtended(reinterpret_cast<const unsigned char *>(nan.constData()))));
    }

    void extendedFileReadsRecordByRecord()
    {
        rtl::TExtendedFile file;
        file.Assign(write(QByteArray::fromHex("0000000000000080FF3F00000000000000A000C0")));
        file.Reset();
        // The position counts records, not bytes: record 1 starts at byte 10.
        file.Seek(1);
        QCOMPARE(file.Read(), Extended(-2.5));
        // Past the last record Read throws, unlike the text file, which gives 0. The file stays
        // open, and Seek makes it usable again.
        QCOMPARE(errorOf([&] { file.Read(); }), int(rtl::ioDiskRead));
        file.Seek(0);
        QCOMPARE(file.Read(), Extended(1));
        file.Close();
        file.Assign(dir.filePath(QStringLiteral("chybi.spl")));
        QCOMPARE(errorOf([&] { file.Reset(); }), int(rtl::ioFileNotFound));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
