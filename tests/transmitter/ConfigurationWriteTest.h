#pragma once

#include <memory>

#include <QObject>
#include <QPair>
#include <QProgressBar>
#include <QTest>

#include "MemoryRequests.h"
#include "TransmitterSimulator.h"
#include "curves/SensorCurves.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/NoteState.h"
#include "ui/MainWindow.h"
#include "ui/Operator.h"

// What the tests of the configuration write share: the operator's entries,
// the request layout, and a simulated transmitter of type QRTG with its
// calibration constants, set up afresh for each test.
namespace writetest {

inline const QString Question = QStringLiteral("Opravdu se má zapsat konfigurace ?\r\n\r\n");
inline const QString NotFinite =
    QStringLiteral("Hodnota pro zápis do převodníku není konečné číslo, zápis byl zastaven.");
inline const QString PointsFile = QStringLiteral("points/pt100_table.txt");

// The configuration tab as the operator fills it.
struct Entry {
    QString input;
    QString connection; // empty: the input has none
    QString linearization;
    QString begin;
    QString end;
    QString fault = QStringLiteral("podproud");
    QString damping = QStringLiteral("2");
    QString note;       // empty: the note field is left alone
    bool checksPass = true; // false: a range or damping check complains on leaving its field
};

inline Entry entry(const char *input, const char *connection, const char *linearization, const char *begin,
                   const char *end, const char *note = "")
{
    Entry e;
    e.input = QString::fromUtf8(input);
    e.connection = QString::fromUtf8(connection);
    e.linearization = QString::fromUtf8(linearization);
    e.begin = QString::fromUtf8(begin);
    e.end = QString::fromUtf8(end);
    e.note = QString::fromUtf8(note);
    return e;
}

// The first request frames: the type, the calibration constants, the output calibration.
inline const QStringList Opening = {"R 273", "R 36", "R 44", "W 52"};
inline const QStringList RangeBlocks = {"W 96", "W 100", "W 0", "W 24", "W 109", "W 448", "W 448"};
inline const QStringList Header = {"W 400", "W 355", "W 340", "W 355", "W 354", "W 363", "W 408"};
inline const QStringList NoteBlocks = {"W 512", "W 532", "W 552"};
inline const QStringList Commands = {"F 74", "F 44"};
inline const QStringList SwitchAndFault = {"W 606", "W 108"};
inline const QStringList ThermocoupleBlocks = {"W 175", "W 176", "W 207", "W 208"};

inline QStringList polynomial(int degree)
{
    QStringList blocks{"W 127"};
    for (int k = 0; k <= degree; ++k)
        blocks << QStringLiteral("W %1").arg(128 + 4 * k);
    return blocks;
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The sensor's curve at x, as a single.
inline float curveAt(Byte curve, Extended x)
{
    KodKrivky = curve;
    Teplota = x;
    PrubehCidla();
    return static_cast<float>(HodnotaCidla);
}

} // namespace writetest

Q_DECLARE_METATYPE(writetest::Entry)

class ConfigurationWriteTest : public QObject {
protected:
    using Entry = writetest::Entry;

    // Called from each test's init() and cleanup().
    void setUp()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        t->sim.loadMemory(273, writetest::bytes({0x0D, 0xE4}));
        t->sim.loadMemory(36, memreq::singles({1000, 9000, 4, 20}));
        connect(Form1->Prenos, &QProgressBar::valueChanged, Form1, [this](int value) { progress << value; });
    }
    void tearDown() { t.reset(); }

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

    // Fills the tab as an operator does; a points file is chosen in its dialog.
    void fill(const Entry &e)
    {
        TForm1 *f = Form1;
        QVERIFY(op::Pick(f->Vstup, e.input));
        if (!e.connection.isEmpty())
            QVERIFY(op::Pick(f->PripCidl, e.connection));
        if (e.linearization == QStringLiteral("ze souboru"))
            t->boxes.fileAnswers.enqueue(QFINDTESTDATA(writetest::PointsFile));
        QVERIFY(op::Pick(f->Linearizace, e.linearization));
        QVERIFY(MainWindowFixture::activate(f));
        QVERIFY(op::Pick(f->Chybproud, e.fault));
        QVERIFY(op::Enter(f->Pocatek, op::Regional(e.begin)));
        if (e.checksPass) {
            QVERIFY(op::Enter(f->Konec, op::Regional(e.end)));
            QVERIFY(op::Enter(f->Tlumeni, op::Regional(e.damping)));
        } else {
            // Typed, and the button clicked before the field was left.
            f->Konec->SetText(op::Regional(e.end));
            f->Tlumeni->SetText(op::Regional(e.damping));
        }
        if (!e.note.isEmpty())
            QVERIFY(op::Type(f->EditUzPozn, e.note));
        QVERIFY(op::Leave());
    }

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

    // Rows "<point>, no answer" and "<point>, refused" for requests failing at
    // the points: (name, 1-based request number).
    static void addStopRows(const QList<QPair<const char *, int>> &points)
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<memreq::Failure>("how");
        for (const auto &p : points) {
            QTest::addRow("%s, no answer", p.first) << p.second << memreq::Failure::NoAnswer;
            QTest::addRow("%s, refused", p.first) << p.second << memreq::Failure::Refused;
        }
    }

    // A request that fails ends the write there; what went before stays.
    void verifyStopAt(int failing, memreq::Failure how)
    {
        const Entry e = writetest::entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");
        const QStringList all = writetest::Opening + writetest::RangeBlocks + writetest::polynomial(4)
                                + writetest::SwitchAndFault + writetest::Header + writetest::NoteBlocks
                                + writetest::Commands;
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
};
