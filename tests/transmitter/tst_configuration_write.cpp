#include <memory>

#include <QApplication>
#include <QLocale>
#include <QProgressBar>
#include <QTest>

#include "ConfigurationEntry.h"
#include "MemoryRequests.h"
#include "ui/Operator.h"
#include "TransmitterSimulator.h"
#include "curves/LeastSquares.h"
#include "curves/SensorCurves.h"
#include "curves/TableWindow.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "platform/Widgets.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/PointsTable.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/NoteState.h"
#include "transmitter/RangeValuesState.h"
#include "ui/MainWindow.h"

using memreq::Failure;
using namespace cfgentry;

namespace {

const QString Question = QStringLiteral("Opravdu se má zapsat konfigurace ?\r\n\r\n");
const QString NotFinite =
    QStringLiteral("Hodnota pro zápis do převodníku není konečné číslo, zápis byl zastaven.");
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The sensor's curve at x, as a single.
float curveAt(Byte curve, Extended x)
{
    KodKrivky = curve;
    Teplota = x;
    PrubehCidla();
    return static_cast<float>(HodnotaCidla);
}

} // namespace

// Writing the configuration from the main window into the simulated
// transmitter: the requests in their order and what lands in its memory for
// each kind of input, the progress bar, the refusals before anything is sent,
// the stop at the first failed request, the clean-up however the write ends,
// and a read giving back what was written.
class TestConfigurationWrite : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;
    QList<int> progress;

    // Each request as its kind and address: "W 96", "R 273", "F 74".
    QStringList layout() const
    {
        QStringList out;
        for (const QString &r : memreq::decode(t->sim.requests()))
            out << r.section(QLatin1Char(' '), 0, 1);
        return out;
    }

    QByteArray memory(int address, int count) const { return t->sim.memory(address, count); }

    bool portOpen() const { return Form2->CommPortDriver->IsPortOpen(); }
    bool measurementEnabled() const
    {
        return Form1->Button2->isEnabled() && Form1->Start_Mer->isEnabled() && Form1->Stop_mer->isEnabled();
    }
    bool measurementDisabled() const
    {
        return !Form1->Button2->isEnabled() && !Form1->Start_Mer->isEnabled() && !Form1->Stop_mer->isEnabled();
    }

    void fill(const Entry &e) { cfgentry::fill(e, t->boxes); }

    void write()
    {
        progress.clear();
        t->boxes.clear();
        t->sim.clearRequests();
        QTest::mouseClick(Form1->Poslat, Qt::LeftButton);
    }

    // However the write ended: the port is closed and the button usable.
    void verifyCleanedUp()
    {
        QVERIFY(!portOpen());
        QVERIFY(Form1->Poslat->isEnabled());
    }

    void verifyNothingSent()
    {
        QCOMPARE(t->sim.requests().size(), 0);
        QVERIFY(measurementDisabled());
        verifyCleanedUp();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        t->sim.loadMemory(273, bytes({0x0D, 0xE4}));
        t->sim.loadMemory(36, memreq::singles({1000, 9000, 4, 20}));
        connect(Form1->Prenos, &QProgressBar::valueChanged, Form1, [this](int value) { progress << value; });
    }

    void cleanup() { t.reset(); }

    void resistanceThermometerInternal()
    {
        fill(entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3"));
        bool disabledMeanwhile = true;
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim,
                [&] { disabledMeanwhile &= !Form1->Poslat->isEnabled(); });
        write();

        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].kind, BoxRecorder::Kind::Confirm);
        QCOMPARE(t->boxes.entries[0].text, Question);
        QCOMPARE(layout(), Opening + RangeBlocks + polynomial(4) + SwitchAndFault + Header
                               + NoteBlocks + Commands);
        QCOMPARE(progress, (QList<int>{8, 17, 25, 33, 50, 67, 75, 83, 92, 100}));
        QVERIFY(disabledMeanwhile);

        // The linearized output spans the range as entered.
        QCOMPARE(memory(52, 16), memreq::singles({1000, 80, 0, 100}));
        QCOMPARE(memory(96, 4), memreq::single(2));
        QCOMPARE(memory(100, 4), memreq::single(KoefFiltru));
        // The over-range limits replace the hardware's input limits: 120 and -20 °C.
        QCOMPARE(memory(448, 8), memreq::singles({curveAt(codes::curve::Pt100, 120), curveAt(codes::curve::Pt100, -20)}));
        QVERIFY(qAbs(HorniPrebuzeni - 146.06f) < 0.01f && qAbs(DolniPrebuzeni - 92.16f) < 0.01f);
        QCOMPARE(memory(127, 1), bytes({4}));
        QByteArray coefficients;
        for (int k = 4; k >= 0; --k)
            coefficients += memreq::single(static_cast<float>(KoefPol[4][k]));
        QCOMPARE(memory(128, 20), coefficients);
        QCOMPARE(memory(606, 1), bytes({1}));
        QCOMPARE(memory(108, 1), bytes({2}));
        QCOMPARE(memory(400, 4), bytes({1, 2, 5, 3}));
        QCOMPARE(memory(340, 13), bytes({32}) + memreq::singles({0, 100, 20}));
        QCOMPARE(memory(355, 8), memreq::singles({-5, 105}));
        QCOMPARE(memory(363, 4), memreq::single(2));
        QCOMPARE(memory(408, 4), bytes({32, 9, 9, 1}));
        QCOMPARE(memory(512, 60), QByteArray("Kotel 3").leftJustified(60, ' '));

        QCOMPARE(PoznZmenena, Byte(0));
        QCOMPARE(Form1->Prenos->value(), 100);
        QVERIFY(measurementEnabled());
        verifyCleanedUp();
    }

    void thermocouples_data()
    {
        QTest::addColumn<Entry>("e");
        QTest::addColumn<QStringList>("middle");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QByteArray>("codes");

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
        QCOMPARE(layout(), Opening + RangeBlocks + middle + QStringList(QStringLiteral("W 108")) + Header + note + Commands);
        QCOMPARE(progress, steps);
        QCOMPARE(memory(400, 4), bytes({codes::inputTypeCode(e.input), 2, 31, 0}));
        QCOMPARE(memory(408, 4).mid(1), codes.mid(1));
        QCOMPARE(memory(606, 1), bytes({codes.at(3) ? 1 : 0}));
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
        QCOMPARE(memory(52, 16), memreq::singles({1000, 4000, -1, 1}));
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

    void fromFile_data()
    {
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
        QCOMPARE(SouborNacten, Byte(1));
        if (typed >= 0)
            StupenZadany = typed;
        PoznZmenena = 0;
        write();

        QCOMPARE(layout(), Opening + RangeBlocks + polynomial(degree) + SwitchAndFault + Header
                               + Commands);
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
        QCOMPARE(t->boxes.fileRequests.size(), 0);
    }

    void answerNo()
    {
        fill(entry("Pt100/3850", "třívodičově", "interní", "0", "100"));
        t->boxes.confirmAnswers.enqueue(false);
        write();
        QCOMPARE(t->boxes.entries.size(), 1);
        QCOMPARE(t->boxes.entries[0].text, Question);
        verifyNothingSent();
    }

    // Refusals before the question: nothing is asked, nothing is sent.
    void refusedBeforeAsking_data()
    {
        QTest::addColumn<Entry>("e");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");

        const Entry pt100 = entry("Pt100/3850", "třívodičově", "interní", "0", "100");
        QTest::newRow("missing end") << pt100 << "Konec" << "Není zadána horní mez rozsahu";
        QTest::newRow("empty parasitic resistance")
            << pt100 << "KorParR" << "Je nutno vyplnit hodnotu parazitniho odporu.";
        QTest::newRow("empty PV correction") << pt100 << "korekcePV" << "Je nutno vyplnit hodnotu korekce PV.";
        Entry over = entry("napětí", "", "nelinearizováno", "0", "1.1");
        over.checksPass = false;
        QTest::newRow("over-range input") << over << "" << "Přebuzen vstup";
        Entry huge = pt100;
        huge.damping = QStringLiteral("1e39");
        huge.checksPass = false;
        QTest::newRow("damping beyond a single") << huge << "" << NotFinite;
        Entry noSpan = entry("Pt100/3850", "třívodičově", "interní", "50", "50");
        noSpan.checksPass = false;
        QTest::newRow("fit fails") << noSpan << "" << "Chyba v datech pro linearizaci.";
    }

    void refusedBeforeAsking()
    {
        QFETCH(Entry, e);
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        fill(e);
        QWidget *field = emptied.isEmpty() ? nullptr : Form1->findChild<QWidget *>(emptied);
        if (field)
            QVERIFY(op::Enter(field, QString()));
        write();

        QVERIFY(!t->boxes.messages().isEmpty());
        QCOMPARE(t->boxes.messages().last(), message);
        for (const BoxRecorder::Entry &box : t->boxes.entries)
            QVERIFY(box.kind != BoxRecorder::Kind::Confirm);
        if (field)
            QVERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        verifyNothingSent();
    }

    // The table window's other method has no writer: nothing is sent.
    void fromFileOtherMethod()
    {
        fill(entry("Pt100/3850", "třívodičově", "ze souboru", "0", "200"));
        Form4->Zpus_lin->SetText(QStringLiteral("Proložení lineárními přímkami v zadaných bodech"));
        write();
        QCOMPARE(t->boxes.messages(),
                 QStringList{QStringLiteral("Zvolený způsob linearizace nelze pro tento typ vstupu použít.")});
        verifyNothingSent();
    }

    void wrongTransmitterType()
    {
        t->sim.loadMemory(273, bytes({0x0D, 0xE5}));
        fill(entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel"));
        write();
        QCOMPARE(memreq::decode(t->sim.requests()), QStringList{memreq::read(273, 2)});
        QCOMPARE(t->boxes.messages(), QStringList{QStringLiteral("Typ převodníku není QRTG.")});
        QCOMPARE(PoznZmenena, Byte(1));
        QVERIFY(measurementDisabled());
        verifyCleanedUp();
    }

    // A request that fails ends the write there; what went before stays.
    void stopsAtFailedRequest_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<Failure>("how");
        const QList<QPair<const char *, int>> points = {
            {"type read", 1}, {"calibration read", 2}, {"damping", 5}, {"over-range limits", 11},
            {"polynomial", 13}, {"fault current", 19}, {"header block", 21}, {"note", 28},
            {"command 0x74", 30}, {"command 0x44", 31}};
        for (const auto &p : points) {
            QTest::addRow("%s, no answer", p.first) << p.second << Failure::NoAnswer;
            QTest::addRow("%s, refused", p.first) << p.second << Failure::Refused;
        }
    }

    void stopsAtFailedRequest()
    {
        QFETCH(int, failing);
        QFETCH(Failure, how);
        const Entry e = entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");
        const QStringList all = Opening + RangeBlocks + polynomial(4) + SwitchAndFault + Header
                                + NoteBlocks + Commands;
        fill(e);
        t->sim.clearRequests();
        memreq::failRequest(t->sim, failing, how);
        write();

        QStringList expected = all.mid(0, failing);
        for (int k = 1; k < memreq::triesOf(how); ++k)
            expected << all.at(failing - 1);
        QCOMPARE(layout(), expected);
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(how)});
        if (failing > 5)
            QCOMPARE(memory(96, 4), memreq::single(2));
        if (failing < 5)
            QCOMPARE(memory(96, 4), QByteArray(4, '\0'));
        // The note counts as written once it was attempted.
        QCOMPARE(PoznZmenena, Byte(failing >= 27 ? 0 : 1));
        QVERIFY(measurementDisabled());
        QVERIFY(Form1->Prenos->value() < 100);
        verifyCleanedUp();
    }

    // A field changed while the write waits for a reply: its text is no
    // number when the header reads it, and the error ends the write.
    void errorThatNothingCatches()
    {
        fill(entry("reostat", "čtyřvodičově", "nelinearizováno", "100", "300"));
        connect(&t->sim, &qrtsim::TransmitterSimulator::requestReceived, &t->sim, [] {
            Form1->Tlumeni->SetText(QStringLiteral("x"));
        });
        write();
        QCOMPARE(layout(), Opening + RangeBlocks + SwitchAndFault);
        QCOMPARE(t->boxes.errors().size(), 1);
        QVERIFY(measurementDisabled());
        verifyCleanedUp();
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
        QCOMPARE(requests.at(10), memreq::write(448, memreq::singles({340, 60})));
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

    // What a write leaves in the transmitter, a read shows again.
    void readBack_data()
    {
        QTest::addColumn<Entry>("e");
        QTest::newRow("resistance thermometer") << entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");
        QTest::newRow("resistor") << entry("reostat", "čtyřvodičově", "nelinearizováno", "100", "300", "R");
        QTest::newRow("thermocouple") << entry("termočlánek K", "", "nelinearizováno", "0", "1000", "T");
        QTest::newRow("voltage") << entry("napětí", "", "nelinearizováno", "-1", "0.5", "U");
    }

    void readBack()
    {
        QFETCH(Entry, e);
        fill(e);
        write();
        QCOMPARE(layout().last(), QStringLiteral("F 44"));
        // Another configuration on the tab, then the read.
        Form1->Vstup->SetText(QStringLiteral("proud"));
        Form1->VstupChange(Form1->Vstup);
        for (TComboBox *box : {Form1->PripCidl, Form1->Linearizace, Form1->Chybproud})
            box->SetText(QString());
        for (TEdit *field : {Form1->Pocatek, Form1->Konec, Form1->Tlumeni, Form1->EditUzPozn})
            field->SetText(QString());

        Form1->Precist->click();
        QCOMPARE(Form1->Vstup->Text(), e.input);
        QCOMPARE(Form1->PripCidl->Text(), e.connection);
        QCOMPARE(Form1->Linearizace->Text(), e.linearization);
        QCOMPARE(Form1->Pocatek->Text(), op::Regional(e.begin));
        QCOMPARE(Form1->Konec->Text(), op::Regional(e.end));
        QCOMPARE(Form1->Chybproud->Text(), e.fault);
        QCOMPARE(Form1->Tlumeni->Text(), op::Regional(QStringLiteral("2.0")));
        QCOMPARE(Form1->EditUzPozn->Text(), e.note);
    }
};

QTEST_MAIN(TestConfigurationWrite)
#include "tst_configuration_write.moc"
