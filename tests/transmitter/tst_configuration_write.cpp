/*
 * Drives the main window as an operator would and checks a configuration write from two sides: the
 * requests the simulator received and the bytes they left in its memory. A test picks its input
 * with fill(), starts the write with write(), then compares layout() with a list built from named
 * groups such as Opening, RangeBlocks and Header, and memory() with the bytes at fixed addresses.
 * Where the program's own globals decide the outcome, as SouborNacten and PoznZmenena do, a test
 * sets them between fill() and write().
 */
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "ConfigurationWriteTest.h"
#include "DemoConfiguration.h"
#include "curves/LeastSquares.h"
#include "curves/TableWindow.h"
#include "platform/CodePage1250.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/PointsTable.h"
#include "support/PointsFiles.h"
#include "transmitter/NoteState.h"
#include "transmitter/RangeValuesState.h"

using namespace writetest;

// Writing the configuration from the main window into the simulated
// transmitter: the requests in their order and what lands in its memory for
// each kind of input, and the progress bar. CTest runs the test functions in
// the parts that CMakeLists.txt names: a new one goes into one of them.
class TestConfigurationWrite : public ConfigurationWriteTest {
    Q_OBJECT

    QTemporaryDir dir;

    // The polynomial blocks of the last write, with their bytes.
    QStringList polynomialWrites(int degree) const
    {
        // The entries of layout() and the decoded requests stand at the same index, so the
        // position of W 127 in one cuts the polynomial out of the other. Without that write the
        // result is an empty list, and two empty lists compare equal, so a caller has to check the
        // size first.
        const QStringList requests = memreq::decode(t->sim.requests());
        const int first = int(layout().indexOf(QStringLiteral("W 127")));
        return first < 0 ? QStringList{} : requests.mid(first, int(polynomial(degree).size()));
    }

private slots:
    // Fixes the default locale, so numbers formatted through it do not depend on the machine the
    // tests run on.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void resistanceThermometerInternal()
    {
        fill(entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3"));
        // Starts true and can only be cleared: one request received while Poslat is enabled makes
        // it false for good. It would also stay true with no request at all, which the layout
        // comparison rules out.
        bool disabledMeanwhile = true;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim,
                [&] { disabledMeanwhile &= !Form1->Poslat->isEnabled(); });
        write();

        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].kind, BoxRecorder::Kind::Confirm);
        QCOMPARE(t->boxes.entries[0].text, Question);
        QCOMPARE(layout(), Opening + RangeBlocks + polynomial(4) + SwitchAndFault + Header
                               + NoteBlocks + Commands);
        // The values are twelfths of 100, rounded: 1/12 gives 8, 2/12 gives 17, 10/12 gives 83.
        // Steps that do not apply are skipped, here 42 and 58, which belong to a points table and
        // to a linearized thermocouple.
        QCOMPARE(progress, (QList<int>{8, 17, 25, 33, 50, 67, 75, 83, 92, 100}));
        QVERIFY(disabledMeanwhile);

        // The linearized output spans the range as entered.
        QCOMPARE(memory(52, 16), memreq::singles({1000, 80, 0, 100}));
        QCOMPARE(memory(96, 4), memreq::single(2));
        QCOMPARE(memory(100, 4), memreq::single(KoefFiltru));
        // The over-range limits replace the hardware's input limits: 120 and -20 °C.
        QCOMPARE(memory(448, 8), memreq::singles({curveAt(codes::curve::Pt100, 120), curveAt(codes::curve::Pt100, -20)}));
        // The limits lie a fifth of the span beyond each end, so 0 to 100 gives 120 and -20, and
        // are then turned into ohms. The tolerance allows for the expected values being rounded to
        // two decimals.
        QVERIFY(qAbs(HorniPrebuzeni - 146.06f) < 0.01f && qAbs(DolniPrebuzeni - 92.16f) < 0.01f);
        QCOMPARE(memory(127, 1), bytes({4}));
        // The degree byte at 127 is followed by degree + 1 singles, from index 4 of KoefPol[4]
        // down to 0: five times 4 bytes make the 20 compared.
        QByteArray coefficients;
        for (int k = 4; k >= 0; --k)
            coefficients += memreq::single(static_cast<float>(KoefPol[4][k]));
        QCOMPARE(memory(128, 20), coefficients);
        QCOMPARE(memory(606, 1), bytes({1}));
        QCOMPARE(memory(108, 1), bytes({2}));
        // The last byte follows the connection: 3 for three wires, 4 for four in
        // resistorRequestBytes(), 0 for inputs that have none.
        QCOMPARE(memory(400, 4), bytes({1, 2, 5, 3}));
        // One code byte and three singles, 1 + 3 * 4 = 13 bytes: the begin, the end and a fifth of
        // the span.
        QCOMPARE(memory(340, 13), bytes({32}) + memreq::singles({0, 100, 20}));
        // A second pair of limits, a twentieth of the span outside the range: 5 for a span of 100.
        QCOMPARE(memory(355, 8), memreq::singles({-5, 105}));
        QCOMPARE(memory(363, 4), memreq::single(2));
        QCOMPARE(memory(408, 4), bytes({32, 9, 9, 1}));
        // The note is padded to its full 60 bytes, here 7 characters and 53 spaces, so nothing of
        // a longer old note stays behind it.
        QCOMPARE(memory(512, 60), QByteArray("Kotel 3").leftJustified(60, ' '));

        // A completed write clears the flag. While it is 0 the note blocks are left out, as
        // fromFile() shows.
        QCOMPARE(PoznZmenena, Byte(0));
        QCOMPARE(Form1->Prenos->value(), 100);
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    // The simulator's own start holds what the program writes for its
    // configuration, byte for byte.
    void simulatorsConfigurationIsWhatTheProgramWrites()
    {
        // The comparison below covers the whole memory, so bytes that no request writes need a
        // defined start too.
        qrtsim::loadFactoryData(t->sim);
        Entry e = entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Simulovany prevodnik QRTG");
        e.fault = QStringLiteral("nadproud");
        e.damping = QStringLiteral("1");
        fill(e);
        write();
        // Makes sure the write reached its last command before the memory is compared; a stopped
        // write would leave only part of the configuration.
        QCOMPARE(layout().last(), QStringLiteral("F 44"));

        qrtsim::TransmitterSimulator demo;
        qrtsim::loadDemoConfiguration(demo);
        const int size = qrtsim::TransmitterSimulator::MemorySize;
        // Compares in rows of 16 bytes, so that a failure names the address of the row and shows
        // its bytes.
        for (int at = 0; at < size; at += 16)
            QVERIFY2(memory(at, 16) == demo.memory(at, 16),
                     qPrintable(QStringLiteral("%1: %2").arg(at).arg(QString::fromLatin1(memory(at, 16).toHex()))));
    }

    void thermocouples_data()
    {
        // middle holds the requests between the range blocks and W 108, steps the expected
        // progress values, codes the four bytes from 408.
        QTest::addColumn<Entry>("e");
        QTest::addColumn<QStringList>("middle");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QByteArray>("codes");

        // Compared with the unlinearized row, the thermocouple blocks add the step 58 and the
        // changed note adds 83.
        QTest::newRow("internal, note changed")
            << entry("termočlánek K", "", "interní", "0", "1000", "Pec 1")
            << polynomial(4) + QStringList{"W 606"} + ThermocoupleBlocks
            << QList<int>{8, 17, 25, 33, 50, 58, 67, 75, 83, 92, 100} << bytes({32, 1, 1, 1});
        // No sensor curve in the header, so no thermocouple polynomials.
        QTest::newRow("unlinearized") << entry("termočlánek K", "", "nelinearizováno", "0", "1000")
                                      << QStringList{"W 606"} << QList<int>{8, 17, 25, 33, 50, 67, 75, 92, 100}
                                      << bytes({58, 16, 1, 0});
    }

    void thermocouples()
    {
        QFETCH(Entry, e);
        QFETCH(QStringList, middle);
        QFETCH(QList<int>, steps);
        QFETCH(QByteArray, codes);
        fill(e);
        write();

        const QStringList note = e.note.isEmpty() ? QStringList() : NoteBlocks;
        // W 606 is already part of middle, because the thermocouple blocks come between it and W
        // 108. That is why SwitchAndFault cannot be used here.
        QCOMPARE(layout(), Opening + RangeBlocks + middle + QStringList(QStringLiteral("W 108")) + Header + note + Commands);
        QCOMPARE(progress, steps);
        QCOMPARE(memory(400, 4), bytes({codes::inputTypeCode(e.input), 2, 31, 0}));
        // mid(1) leaves the byte at 408 out on both sides, so 409 to 411 are compared.
        QCOMPARE(memory(408, 4).mid(1), codes.mid(1));
        // The switch at 606 is 1 for a linearized input and 0 otherwise, which the last code byte
        // tells: 1 gives 1, 0 gives 0.
        QCOMPARE(memory(606, 1), bytes({codes.at(3) ? 1 : 0}));
        // Checks that the transmitter got the limits the program worked out, upper first; their
        // values are not fixed here, unlike in voltage().
        QCOMPARE(memory(448, 8), memreq::singles({HorniPrebuzeni, DolniPrebuzeni}));
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    // Every value of this input follows from the entries and the constants.
    void voltage()
    {
        fill(entry("napětí", "", "nelinearizováno", "-1", "1"));
        write();

        QCOMPARE(layout(), Opening + RangeBlocks + SwitchAndFault + Header + Commands);
        // The second single equals 8000 divided by the span: 4000 for the span of 2 here, 80 for
        // 100 and 40 for 200 in the resistance tests.
        QCOMPARE(memory(52, 16), memreq::singles({1000, 4000, -1, 1}));
        // A fifth of the span of 2 is 0.4, so the limits are 1 + 0.4 and -1 - 0.4.
        QCOMPARE(memory(448, 8), memreq::singles({1.4f, -1.4f}));
        QCOMPARE(memory(606, 1), bytes({0}));
        QCOMPARE(memory(400, 4), bytes({codes::inputTypeCode(QStringLiteral("napětí")), 2, 28, 0}));
        QCOMPARE(memory(340, 13), bytes({58}) + memreq::singles({-1, 1, 0.4f}));
        QCOMPARE(memory(354, 1), bytes({58}));
        QCOMPARE(memory(355, 8), memreq::singles({-1.1f, 1.1f}));
        QCOMPARE(memory(408, 4).mid(1), bytes({16, 16, 0}));
        QCOMPARE(progress, (QList<int>{8, 17, 25, 33, 50, 67, 75, 92, 100}));
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    // A range check that fails on the click shows its message; the write
    // still asks and goes on.
    void rangePastTheBandIsReportedAndWritten()
    {
        fill(entry("Ni100/6180", "třívodičově", "nelinearizováno", "0", "200"));
        // Replaces the accepted 200 after fill(), so the value past the band of 250 is first met
        // by the check that the click starts.
        Form1->Konec->SetText(QStringLiteral("300"));
        write();

        // messages() leaves the question out, while entries holds both. The question being last
        // shows that it came after the report.
        QCOMPARE(t->boxes.messages(),
                 QStringList{QStringLiteral("Horní hodnota rozsahu musí být v intervalu -70.000 až 250.000 °C")});
        QCOMPARE(t->boxes.entries.last().text, Question);
        QCOMPARE(layout().last(), QStringLiteral("F 44"));
        verifyCleanedUp();
    }

    void fromFile_data()
    {
        // -1 leaves StupenZadany as fill() left it. The rows stand on both sides of the accepted
        // degrees: 3 and 8 are used as they are, 2 and 9 fall back to 6, as 0 does.
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("degree");
        QTest::newRow("as the table window leaves it") << -1 << 6;
        QTest::newRow("never set") << 0 << 6;
        QTest::newRow("2") << 2 << 6;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("8") << 8 << 8;
        QTest::newRow("9") << 9 << 6;
    }

    void fromFile()
    {
        QFETCH(int, typed);
        QFETCH(int, degree);
        fill(entry("Pt100/3850", "třívodičově", "ze souboru", "0", "200"));
        // fill() has already chosen the points file. With 0 here the click would ask for a file
        // instead of writing, as in fromFileFirstClickChooses().
        QCOMPARE(SouborNacten, Byte(1));
        if (typed >= 0)
            StupenZadany = typed;
        // Cleared so that the note blocks stay out of the layout expected below.
        PoznZmenena = 0;
        write();

        QCOMPARE(layout(), Opening + RangeBlocks + polynomial(degree) + SwitchAndFault + Header
                               + Commands);
        // 42 is the step of the points table; 83 is missing because no note is sent.
        QCOMPARE(progress, (QList<int>{8, 17, 25, 33, 42, 50, 67, 75, 92, 100}));
        QCOMPARE(memory(127, 1), bytes({degree}));
        QCOMPARE(memory(606, 1), bytes({1}));
        // The limits through the table's line, in ohms.
        QCOMPARE(memory(448, 8), memreq::singles({curveAt(codes::curve::PointsTableLine, 240),
                                                  curveAt(codes::curve::PointsTableLine, -40)}));
        QCOMPARE(memory(408, 4).mid(1), bytes({9, 14, 4}));
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    // A points table not yet chosen for this write: the first click only
    // lets the operator choose it; the next one writes.
    void fromFileFirstClickChooses()
    {
        fill(entry("Pt100/3850", "třívodičově", "ze souboru", "0", "200"));
        SouborNacten = 0;
        // A value other than 0, so that the reset by the first click can be seen.
        Form1->Prenos->setValue(50);
        t->boxes.fileAnswers.enqueue(QFINDTESTDATA(PointsFile));
        write();
        QCOMPARE(t->boxes.fileRequests.size(), 1);
        QCOMPARE(SouborNacten, Byte(1));
        QCOMPARE(Form1->Prenos->value(), 0);
        verifyNothingSent();

        QVERIFY(MainWindowFixture::activate(Form1));
        write();
        QCOMPARE(layout().last(), QStringLiteral("F 44"));
        // The record starts afresh for the second click, so 0 means that no file was asked for
        // again.
        QCOMPARE(t->boxes.fileRequests.size(), 0);
    }

    void refusedPointsFileKeepsTheAcceptedOne_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        // One row more than the 100 allowed, the smallest file that is refused for its size.
        QTest::newRow("101 rows") << WriteRowsFile(dir, 101)
                                  << QStringLiteral("Maximální počet bodů pro linearizaci je 100.");
        QTest::newRow("missing file") << dir.filePath(QStringLiteral("chybi.txt")) << "Chyba c. 2";
    }

    // A points file that is refused after one was accepted with OK: the name
    // shown, the note, the saved configuration and the write's polynomial all
    // stay those of the accepted file.
    void refusedPointsFileKeepsTheAcceptedOne()
    {
        QFETCH(QString, refused);
        QFETCH(QString, message);
        // A short path: the note field holds 60 characters.
        const QString accepted = dir.filePath(QStringLiteral("pt100.txt"));
        // Both data rows share dir, and QFile::copy() does not overwrite: without the removal the
        // second row would fail on the file left by the first.
        QFile::remove(accepted);
        QVERIFY(QFile::copy(QFINDTESTDATA(PointsFile), accepted));
        fill(entry("Pt100/3850", "třívodičově", "ze souboru", "0", "200"));
        t->boxes.fileAnswers.enqueue(accepted);
        QVERIFY(op::Pick(Form1->Linearizace, QStringLiteral("ze souboru")));
        QTest::mouseClick(Form4->OK, Qt::LeftButton);
        QVERIFY(MainWindowFixture::activate(Form1));
        write();
        const QStringList acceptedPolynomial = polynomialWrites(6);
        // Guards the comparison at the end: if neither write sent a polynomial, both lists would
        // be empty and equal.
        QCOMPARE(acceptedPolynomial.size(), polynomial(6).size());

        QVERIFY(MainWindowFixture::activate(Form1));
        // Drops what the first write recorded, so the messages compared next come from the refused
        // file alone.
        t->boxes.clear();
        t->boxes.fileAnswers.enqueue(refused);
        QVERIFY(op::Pick(Form1->Linearizace, QStringLiteral("ze souboru")));
        QCOMPARE(t->boxes.messages(), QStringList{message});
        QVERIFY(!Form4->isVisible());
        QCOMPARE(Form1->Linearizace->Text(), QStringLiteral("ze souboru"));
        QCOMPARE(Form1->Edit1->Text(), accepted);
        QCOMPARE(Form1->EditUzPozn->Text(), accepted);

        const QString saved = dir.filePath(QStringLiteral("konfigurace.txt"));
        t->boxes.fileAnswers.enqueue(saved);
        Form1->UlosoubClick(Form1->Ulosoub);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The name is the last line of the saved file, in code page 1250 and closed with CR LF, so
        // the expected text is encoded before comparing.
        QVERIFY(file.readAll().endsWith(cp1250::encode(QStringLiteral("název souboru: ") + accepted) + "\r\n"));

        QVERIFY(MainWindowFixture::activate(Form1));
        write();
        QCOMPARE(t->boxes.messages(), QStringList{});
        // Equal bytes show that the refused file left no trace in the points the polynomial is
        // computed from.
        QCOMPARE(polynomialWrites(6), acceptedPolynomial);
        QCOMPARE(layout().last(), QStringLiteral("F 44"));
    }

    // Every value of this input follows from the entries: the request bytes.
    void resistorRequestBytes()
    {
        fill(entry("reostat", "čtyřvodičově", "nelinearizováno", "100", "300"));
        Form1->Chybproud->SetText(QStringLiteral("vyřazen"));
        write();
        const QStringList requests = memreq::decode(t->sim.requests());
        QCOMPARE(requests.mid(0, 4), (QStringList{memreq::read(273, 2), memreq::read(36, 8), memreq::read(44, 8),
                                                  memreq::write(52, memreq::singles({1000, 40, 100, 300}))}));
        QCOMPARE(requests.at(4), memreq::write(96, memreq::single(2)));
        // 300 + 40 and 100 - 40, where 40 is a fifth of the span of 200.
        QCOMPARE(requests.at(10), memreq::write(448, memreq::singles({340, 60})));
        // Address 355 is written twice and the second pair replaces the first, so the first can be
        // checked only in the requests, not in the memory afterwards. The list runs to the end, so
        // a request after F 44 would fail it as well.
        QCOMPARE(requests.mid(11), (QStringList{
                                       memreq::write(606, bytes({0})),
                                       memreq::write(108, bytes({0})),
                                       memreq::write(400, bytes({codes::inputTypeCode(QStringLiteral("reostat")), 3, 2, 4})),
                                       memreq::write(355, memreq::singles({340, 260})),
                                       memreq::write(340, bytes({37}) + memreq::singles({100, 300, 40})),
                                       memreq::write(355, memreq::singles({90, 310})),
                                       memreq::write(354, bytes({37})),
                                       memreq::write(363, memreq::single(2)),
                                       memreq::write(408, bytes({ZvolenaJednotka, 16, 16, 0})),
                                       QStringLiteral("F 74"),
                                       QStringLiteral("F 44"),
                                   }));
    }
};

QTEST_MAIN(TestConfigurationWrite)
#include "tst_configuration_write.moc"
