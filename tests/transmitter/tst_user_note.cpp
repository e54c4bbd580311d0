/*
 * Drives the note field and its write and read buttons against a simulated transmitter, whose
 * memory holds the note as 60 bytes from address 512. A write sends three blocks of 20 bytes and a
 * read fetches four blocks of 15; the tests compare the frames the simulator received, its memory
 * and the window's state with what is expected. init() builds a new fixture and records the
 * progress bar, cleanup() destroys the fixture. Functions ending in _data supply the rows for the
 * test of the same name.
 */
#include <memory>

#include <QProgressBar>
#include <QTest>

#include "TransmitterSimulator.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/NoteState.h"
#include "ui/MainWindow.h"

namespace {

constexpr int NoteStart = 512;
constexpr int NoteLength = 60;

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// Blanks fill the rest of the 60 bytes, so "ABC" gets 57 of them. The input must not be longer
// than the note.
QByteArray padded(const QByteArray &bytes)
{
    return bytes + blanks(NoteLength - int(bytes.size()));
}

QString sixtyCharacters()
{
    return QStringLiteral("0123456789").repeated(6);
}

// Start address and data bytes of a memory write frame.
int writeAddress(const QByteArray &frame)
{
    // High byte first: 02 14 is 2 * 256 + 20 = 532, the second block. Byte() is needed because a
    // char of 0x80 or more may be negative and would spoil the OR.
    return (Byte(frame[2]) << 8) | Byte(frame[3]);
}

QByteArray writeData(const QByteArray &frame)
{
    // Byte 4 is the data count and the data starts at byte 5, so the CRC behind it is left out.
    return frame.mid(5, Byte(frame[4]));
}

QByteArray readRequest(int address, int count)
{
    QByteArray frame;
    // The high byte of the count is fixed at 0, so count must stay below 256. The last block's
    // address, 557, goes out as 02 2D.
    frame.append(char(1)).append(char(0x42)).append(char(address >> 8)).append(char(address & 0xFF));
    frame.append(char(0)).append(char(count));
    return qrtsim::TransmitterSimulator::withCrc(frame);
}

} // namespace

// The note field against the simulated transmitter: the bytes that go out in
// three blocks, what the field shows of the four blocks read, progress, edit
// flag, failures and the port closed after each button.
class TestUserNote : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    QList<int> progress;

    bool portOpen() const { return Form2->CommPortDriver->IsPortOpen(); }

    // A failure on the n-th request from now (1-based).
    void failRequest(int n, bool silently)
    {
        // The counter is shared with the lambda and lives as long as the connection. It starts at
        // 0 here, so earlier requests do not count, and it equals n once, so the failure is set
        // off a single time.
        auto count = std::make_shared<int>(0);
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [this, count, n, silently] {
            if (++*count != n)
                return;
            // Silence lasts until setSilent(false), so repeats of the request go unanswered too.
            if (silently)
                t->sim.setSilent(true);
            else
                t->sim.sendException(2);
        });
    }

private slots:
    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        progress.clear();
        connect(Form1->Prenos, &QProgressBar::valueChanged, Form1, [this](int value) { progress << value; });
    }

    // Runs after each row, failed or not, and ends the connections made on the simulator with it.
    void cleanup() { t.reset(); }

    void firstBlockFrame()
    {
        Form1->EditUzPozn->SetText(QStringLiteral("ABC"));
        Form1->Uloz_Pozn->click();
        QCOMPARE(t->sim.requests().size(), 3);
        // Address 02 00 and count 14 (20 bytes), then "ABC" as 41 42 43 with 17 blanks to make the
        // 20, then the CRC.
        QCOMPARE(t->sim.requests().at(0),
                 QByteArray::fromHex("0143020014414243") + blanks(17) + QByteArray::fromHex("FB96"));
        QVERIFY(t->boxes.entries.isEmpty());
    }

    void writtenBytes_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("short") << QStringLiteral("ABC") << padded("ABC");
        QTest::newRow("empty") << QString() << blanks(NoteLength);
        QTest::newRow("sixty characters") << sixtyCharacters() << sixtyCharacters().toLatin1();
        QTest::newRow("leading and inner blanks") << QStringLiteral("  a  b") << padded("  a  b");
        QTest::newRow("Czech letters") << QStringLiteral("ěčŘ") << padded("\xEC\xE8\xD8");
        QTest::newRow("outside the code page") << QStringLiteral("ж1") << padded("?1");
        // U+1F600 takes two UTF-16 units in the QString but must give one '?', or the text behind
        // it would shift by a byte.
        QTest::newRow("outside the basic plane") << QStringLiteral("a\U0001F600b") << padded("a?b");
    }

    void writtenBytes()
    {
        QFETCH(QString, note);
        QFETCH(QByteArray, stored);
        // Filled with 'x' so that a byte the write misses shows up, also in the row with the empty
        // note.
        t->sim.loadMemory(NoteStart, QByteArray(NoteLength, 'x'));
        Form1->EditUzPozn->SetText(note);
        // The &= keeps a single false for good. Without a request it would stay true, which the
        // count of three below rules out.
        bool disabledMeanwhile = true;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim,
                [&] { disabledMeanwhile &= !Form1->Uloz_Pozn->isEnabled(); });

        Form1->Uloz_Pozn->click();

        const QList<QByteArray> requests = t->sim.requests();
        QCOMPARE(requests.size(), 3);
        QByteArray sent;
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(writeAddress(requests[k]), NoteStart + 20 * k);
            QCOMPARE(writeData(requests[k]).size(), 20);
            sent += writeData(requests[k]);
        }
        QCOMPARE(sent, stored);
        QCOMPARE(t->sim.memory(NoteStart, NoteLength), stored);
        // The variable keeps the text as typed: for "ж1" the memory has "?1" but UzivPoznamka
        // still has "ж1".
        QCOMPARE(UzivPoznamka, note);
        QVERIFY(disabledMeanwhile);
        QVERIFY(Form1->Uloz_Pozn->isEnabled());
        QVERIFY(!portOpen());
        QVERIFY(t->boxes.entries.isEmpty());
    }

    void fieldShows_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blanks") << blanks(NoteLength) << QString();
        QTest::newRow("short") << padded("ABC") << QStringLiteral("ABC");
        QTest::newRow("sixty characters") << sixtyCharacters().toLatin1() << sixtyCharacters();
        QTest::newRow("leading and inner blanks") << padded("  a  b") << QStringLiteral("  a  b");
        QTest::newRow("trailing controls") << padded(QByteArray("AB \t\r\n\x01 ", 8)) << QStringLiteral("AB");
        // The explicit length keeps the zero byte and what follows it in the array. The text ends
        // at the zero, and the blank before it is then trailing and goes as well.
        QTest::newRow("zero byte ends the text") << padded(QByteArray("ABC \0DEF", 8)) << QStringLiteral("ABC");
        QTest::newRow("zero byte first") << padded(QByteArray("\0ABC", 4)) << QString();
        QTest::newRow("Czech letters") << padded("\xEC\xE8\xD8") << QStringLiteral("ěčŘ");
    }

    void fieldShows()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        t->sim.loadMemory(NoteStart, stored);
        Form1->EditUzPozn->SetText(QStringLiteral("old note"));
        bool disabledMeanwhile = true;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim,
                [&] { disabledMeanwhile &= !Form1->Prec_Pozn->isEnabled(); });

        Form1->Prec_Pozn->click();

        const QList<QByteArray> requests = t->sim.requests();
        QCOMPARE(requests.size(), 4);
        // Addresses 512, 527, 542 and 557, compared as whole frames with their CRC.
        for (int k = 0; k < 4; ++k)
            QCOMPARE(requests[k], readRequest(NoteStart + 15 * k, 15));
        QCOMPARE(Form1->EditUzPozn->Text(), shown);
        QVERIFY(disabledMeanwhile);
        QVERIFY(Form1->Prec_Pozn->isEnabled());
        QVERIFY(!portOpen());
        QVERIFY(t->boxes.entries.isEmpty());
    }

    void roundTrip()
    {
        // These 20 characters fill the first block written, while the read splits them after the
        // 15th, inside "kotel". The blank at the end is lost because it looks like padding; the
        // one in front stays.
        const QString note = QStringLiteral(" Čidlo č. 3 – kotel ");
        Form1->EditUzPozn->SetText(note);
        Form1->Uloz_Pozn->click();
        Form1->Prec_Pozn->click();
        QCOMPARE(Form1->EditUzPozn->Text(), QStringLiteral(" Čidlo č. 3 – kotel"));
    }

    void progressOnlyForTheButtons()
    {
        // The bar signals changes of value, so from 0 the first value recorded is 33, after one
        // block of three.
        Form1->Prenos->setValue(0);
        Form1->Uloz_Pozn->click();
        QCOMPARE(progress, QList<int>({33, 67, 100}));

        progress.clear();
        Form1->Prec_Pozn->click();
        // The write left the bar at 100, so here the return to 0 is a change and is recorded.
        QCOMPARE(progress, QList<int>({0, 25, 50, 75, 100}));

        progress.clear();
        // With UkazPrenos at 0 the two functions transfer the note without moving the bar. The 7
        // in the list comes from setValue() itself.
        UkazPrenos = 0;
        Form1->Prenos->setValue(7);
        QVERIFY(Form1->zapis_uz_pozn());
        QVERIFY(Form1->cteni_uz_pozn());
        QCOMPARE(Form1->Prenos->value(), 7);
        QCOMPARE(progress, QList<int>({7}));
    }

    void editFlag()
    {
        QCOMPARE(int(PoznZmenena), 0);
        Form1->EditUzPozn->SetText(QString());
        QCOMPARE(int(PoznZmenena), 0);

        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->PageControl1->setCurrentWidget(Form1->TabSheet1);
        Form1->EditUzPozn->setFocus();
        QTest::keyClicks(Form1->EditUzPozn, QStringLiteral("x"));
        QCOMPARE(int(PoznZmenena), 1);

        // The buttons leave the flag alone; the configuration write clears it.
        PoznZmenena = 0;
        t->sim.loadMemory(NoteStart, padded("stored"));
        Form1->Prec_Pozn->click();
        // The read replaces "x" by "stored" and the flag goes from 0 to 1; the write below does
        // not take it back.
        QCOMPARE(int(PoznZmenena), 1);
        Form1->Uloz_Pozn->click();
        QCOMPARE(int(PoznZmenena), 1);
    }

    void failedWriteStops_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("silently");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("shownProgress");
        QTest::newRow("first block, no answer") << 1 << true << QStringLiteral("No answer from transmitter !") << 0;
        QTest::newRow("second block refused") << 2 << false << QStringLiteral("Příkaz nebyl proveden !!!") << 33;
        QTest::newRow("third block refused") << 3 << false << QStringLiteral("Příkaz nebyl proveden !!!") << 67;
    }

    void failedWriteStops()
    {
        QFETCH(int, failing);
        QFETCH(bool, silently);
        QFETCH(QString, message);
        QFETCH(int, shownProgress);
        const QByteArray before = QByteArray(NoteLength, 'x');
        t->sim.loadMemory(NoteStart, before);
        Form1->EditUzPozn->SetText(QStringLiteral("new note"));
        failRequest(failing, silently);

        Form1->Uloz_Pozn->click();

        // An unanswered request is sent three times in all, a refused one once. Refusal at block 2
        // gives 1 + 1 = 2 requests, silence at block 1 gives 0 + 3.
        const int tries = silently ? 3 : 1;
        QCOMPARE(t->sim.requests().size(), failing - 1 + tries);
        // When block 2 fails, bytes 0 to 19 hold the new note and bytes 40 to 59 still 'x'; the
        // failed block is not compared. When block 3 fails, the untouched part is empty.
        const int written = 20 * (failing - 1);
        const int untouched = 20 * failing;
        QCOMPARE(t->sim.memory(NoteStart, written), padded("new note").left(written));
        QCOMPARE(t->sim.memory(NoteStart + untouched, NoteLength - untouched), before.mid(untouched));
        QCOMPARE(Form1->Prenos->value(), shownProgress);
        QCOMPARE(t->boxes.messages(), QStringList{message});
        QVERIFY(Form1->Uloz_Pozn->isEnabled());
        QVERIFY(!portOpen());

        // Now the function's own result, without the button. Silence must be lifted for the
        // refusal to go out; the counter of failRequest() is already past its number and does not
        // act again.
        UkazPrenos = 0;
        t->sim.setSilent(false);
        t->sim.sendException(2);
        QVERIFY(!Form1->zapis_uz_pozn());
    }

    void failedReadRestoresField_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("silently");
        QTest::addColumn<Byte>("edited");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("shownProgress");
        QTest::newRow("first block, no answer")
            << 1 << true << Byte(0) << QStringLiteral("No answer from transmitter !") << 0;
        QTest::newRow("third block, no answer, edited")
            << 3 << true << Byte(1) << QStringLiteral("No answer from transmitter !") << 50;
        QTest::newRow("last block refused")
            << 4 << false << Byte(0) << QStringLiteral("Příkaz nebyl proveden !!!") << 75;
    }

    // Nothing of the blocks read reaches the field: it shows again what it
    // showed, with its edit mark as it was.
    void failedReadRestoresField()
    {
        QFETCH(int, failing);
        QFETCH(bool, silently);
        QFETCH(Byte, edited);
        QFETCH(QString, message);
        QFETCH(int, shownProgress);
        t->sim.loadMemory(NoteStart, padded("stored note"));
        Form1->EditUzPozn->SetText(QStringLiteral("old note"));
        // Set after the text, so that whatever SetText() does to the flag is overwritten.
        PoznZmenena = edited;
        failRequest(failing, silently);

        Form1->Prec_Pozn->click();

        // In the rows failing at block 3 or 4 the first block, with all of "stored note", had
        // already arrived.
        QCOMPARE(Form1->EditUzPozn->Text(), QStringLiteral("old note"));
        QCOMPARE(PoznZmenena, edited);
        QCOMPARE(Form1->Prenos->value(), shownProgress);
        QCOMPARE(t->boxes.messages(), QStringList{message});
        QVERIFY(Form1->Prec_Pozn->isEnabled());
        QVERIFY(!portOpen());

        UkazPrenos = 0;
        t->sim.setSilent(false);
        t->sim.sendException(2);
        Form1->EditUzPozn->SetText(QStringLiteral("kept"));
        QVERIFY(!Form1->cteni_uz_pozn());
        QCOMPARE(Form1->EditUzPozn->Text(), QStringLiteral("kept"));
    }

    void portClosedWithoutTransmitter()
    {
        // The port cannot be opened, so both clicks fail with their own message and must still
        // give the buttons back.
        t->settings.setDevice(1, QStringLiteral("/nonexistent/qrt-port"));
        Form1->Uloz_Pozn->click();
        Form1->Prec_Pozn->click();
        QCOMPARE(t->boxes.messages(), QStringList({QStringLiteral("Není možno inicializovat comm 1"),
                                                   QStringLiteral("Není možno inicializovat comm 1")}));
        QVERIFY(!portOpen());
        QVERIFY(Form1->Uloz_Pozn->isEnabled());
        QVERIFY(Form1->Prec_Pozn->isEnabled());
    }
};

QTEST_MAIN(TestUserNote)
#include "tst_user_note.moc"
