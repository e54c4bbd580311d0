#pragma once

#include <memory>

#include <QObject>
#include <QPair>
#include <QProgressBar>
#include <QTest>

#include "ConfigurationEntry.h"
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

using namespace cfgentry;

inline const QString Question = QStringLiteral("Opravdu se má zapsat konfigurace ?\r\n\r\n");
inline const QString NotFinite =
    QStringLiteral("Hodnota pro zápis do převodníku není konečné číslo, zápis byl zastaven.");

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

class ConfigurationWriteTest : public QObject {
protected:
    using Entry = cfgentry::Entry;

    // Called from each test's init() and cleanup().
    void setUp()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        cfgentry::prepareTransmitter(t->sim);
        connect(Form1->Prenos, &QProgressBar::valueChanged, Form1, [this](int value) { progress << value; });
    }
    void tearDown() { t.reset(); }

    std::unique_ptr<SimulatedTransmitter> t;
    QList<int> progress;

    // Each request as its kind and address: "W 96", "R 273", "F 74".
    QStringList layout() const { return cfgentry::layout(t->sim.requests()); }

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
        const Entry e = cfgentry::entry("Pt100/3850", "třívodičově", "interní", "0", "100", "Kotel 3");
        const QStringList all = cfgentry::Opening + cfgentry::RangeBlocks + cfgentry::polynomial(4)
                                + cfgentry::SwitchAndFault + cfgentry::Header + cfgentry::NoteBlocks
                                + cfgentry::Commands;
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
        // The note counts as written once all three of its blocks were.
        QCOMPARE(PoznZmenena, Byte(failing >= 30 ? 0 : 1));
        QVERIFY(measurementDisabled());
        QVERIFY(Form1->Prenos->value() < 100);
        verifyCleanedUp();
    }
};
