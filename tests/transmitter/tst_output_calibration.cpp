/*
 * Runs Form1->UlozDA() against a simulated transmitter and follows the output calibration from
 * start to end. Entries and output range are checked first, then two reads fetch the D/A values
 * and their currents, the 4 mA value and the gain are computed, and one 16-byte write stores both
 * together with the range. Inputs and results travel through global variables such as HodPocatek,
 * KodKrivky and DA4mA, so a test has to set the ones it relies on before the call. Outcomes are
 * judged by the decoded requests, the simulator's memory, those globals and the messages shown.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <QTest>

#include "MemoryRequests.h"
#include "TransmitterSimulator.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "support/SimulatedTransmitter.h"
#include "transmitter/OutputCalibration.h"
#include "transmitter/OutputCalibrationState.h"
#include "ui/MainWindow.h"

using memreq::Failure;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

const QString BadI1 = QStringLiteral("špatně přečtená konstanta I1 z převodníku");
const QString BadI2 = QStringLiteral("špatně přečtená konstanta I2 z převodníku");
const QString NotFinite =
    QStringLiteral("Hodnota pro zápis do převodníku není konečné číslo, zápis byl zastaven.");
const QString ZeroSpan = QStringLiteral("Nulové rozpětí výstupu, kalibraci výstupu nelze vypočítat.");

// The first eight bytes hold the D/A values a1 and a2, the next eight the currents i1 and i2
// measured for them. The order matters, since request lists are compared in sequence.
const QStringList Reads = {memreq::read(36, 8), memreq::read(44, 8)};

// Four singles of four bytes each: the 4 mA value at 52, the gain at 56, the range begin at 60 and
// the range end at 64.
QString calibrationWrite(float da4mA, float gain, float begin, float end)
{
    return memreq::write(52, memreq::singles({da4mA, gain, begin, end}));
}

} // namespace

// The output calibration against the simulated transmitter: the constants it
// reads, what it computes from them and writes to 52, the output range for each
// kind of input, missing entries, failed requests, and values that must never
// reach the transmitter.
class TestOutputCalibration : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedTransmitter> t;

    QStringList requests() const { return memreq::decode(t->sim.requests()); }

    // Fills the simulator's memory only; the program learns these values through its own two
    // reads.
    void loadConstants(float a1, float a2, float i1, float i2)
    {
        t->sim.loadMemory(36, memreq::singles({a1, a2, i1, i2}));
    }

    // An input whose range passes as entered.
    static void rangeAsEntered(Extended begin, Extended end)
    {
        // Code 16 for both sensor and curve is the voltage case of outputRange_data(), where no
        // curve is applied to the range ends.
        KodCidla = KodKrivky = 16;
        HodPocatek = begin;
        HodKonec = end;
    }

private slots:
    void init()
    {
        t = std::make_unique<SimulatedTransmitter>();
        QVERIFY2(t->isReady(), qPrintable(t->sim.errorString()));
        // Both fields must be filled, or UlozDA() stops before its first request; missingEntry()
        // overwrites them to show that.
        Form1->Vstup->SetText(QStringLiteral("napětí"));
        Form1->Chybproud->SetText(QStringLiteral("nadproud"));
    }

    void cleanup() { t.reset(); }

    // The expected values lie on a line through (i1, a1) and (i2, a2). With s = (a2 - a1) / (i2 -
    // i1), the 4 mA value is a1 + (4 - i1) * s and the gain is 16 * s / (end - begin). In the
    // first row s = 24000 / 17 = 1411.76, so the 4 mA value is 6000 + 0.5 * s = 6705.88 and the
    // gain is 16 * s / 100 = 225.88.
    void computedFromConstants_data()
    {
        // The column type and the literals in the rows must agree, hence 4.f for float and 100.
        // for double; Qt Test does not convert between them.
        QTest::addColumn<float>("a1");
        QTest::addColumn<float>("a2");
        QTest::addColumn<float>("i1");
        QTest::addColumn<float>("i2");
        QTest::addColumn<double>("begin");
        QTest::addColumn<double>("end");
        QTest::addColumn<float>("da4mA");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("usedI1");
        QTest::addColumn<float>("usedI2");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("off-nominal currents") << 6000.f << 30000.f << 3.5f << 20.5f << 0. << 100.
                                              << 6705.88235f << 225.882353f << 3.5f << 20.5f << QStringList();
        QTest::newRow("nominal currents") << 1000.f << 9000.f << 4.f << 20.f << 0. << 100.
                                          << 1000.f << 80.f << 4.f << 20.f << QStringList();
        // The span is -100 here, which turns the gain negative. The 4 mA value does not depend on
        // the range.
        QTest::newRow("falling range") << 1000.f << 9000.f << 4.f << 20.f << 100. << 0.
                                       << 1000.f << -80.f << 4.f << 20.f << QStringList();
        // I1 is accepted from 1 to 6 and I2 from 18 to 22, limits included. Here s = 8000 / 14 =
        // 571.43, and 1000 - 2 * s = -142.86: a negative 4 mA value is written as it comes out.
        QTest::newRow("I1 6 accepted") << 1000.f << 9000.f << 6.f << 20.f << 0. << 100.
                                       << -142.857143f << 91.4285714f << 6.f << 20.f << QStringList();
        QTest::newRow("I1 1 accepted") << 1000.f << 9000.f << 1.f << 20.f << 0. << 100.
                                       << 2263.15789f << 67.3684211f << 1.f << 20.f << QStringList();
        QTest::newRow("I2 18 accepted") << 1000.f << 9000.f << 4.f << 18.f << 0. << 100.
                                        << 1000.f << 91.4285714f << 4.f << 18.f << QStringList();
        QTest::newRow("I2 22 accepted") << 1000.f << 9000.f << 4.f << 22.f << 0. << 100.
                                        << 1000.f << 71.1111111f << 4.f << 22.f << QStringList();
        // A current outside its limits is reported and replaced by the nominal one, 4 for I1 or 20
        // for I2, and the calibration goes on. The results then equal those of the nominal row: s
        // = 8000 / 16 = 500 and gain 80.
        QTest::newRow("I1 6.5 replaced") << 1000.f << 9000.f << 6.5f << 20.f << 0. << 100.
                                         << 1000.f << 80.f << 4.f << 20.f << QStringList{BadI1};
        QTest::newRow("I1 0.99 replaced") << 1000.f << 9000.f << 0.99f << 20.f << 0. << 100.
                                          << 1000.f << 80.f << 4.f << 20.f << QStringList{BadI1};
        QTest::newRow("I2 17.9 replaced") << 1000.f << 9000.f << 4.f << 17.9f << 0. << 100.
                                          << 1000.f << 80.f << 4.f << 20.f << QStringList{BadI2};
        QTest::newRow("I2 22.5 replaced") << 1000.f << 9000.f << 4.f << 22.5f << 0. << 100.
                                          << 1000.f << 80.f << 4.f << 20.f << QStringList{BadI2};
        QTest::newRow("both replaced, I1 first") << 1000.f << 9000.f << 0.f << 0.f << 0. << 100.
                                                 << 1000.f << 80.f << 4.f << 20.f << QStringList{BadI1, BadI2};
        // Ordered comparisons with NaN are false, so a check for "below 1 or above 6" would let it
        // pass; it has to be replaced like a value out of limits.
        QTest::newRow("I1 not a number") << 1000.f << 9000.f << NaN << 20.f << 0. << 100.
                                         << 1000.f << 80.f << 4.f << 20.f << QStringList{BadI1};
        QTest::newRow("I2 infinite") << 1000.f << 9000.f << 4.f << Inf << 0. << 100.
                                     << 1000.f << 80.f << 4.f << 20.f << QStringList{BadI2};
        // The D/A values have no limits of their own and may fall: s = -24000 / 16 = -1500, so the
        // gain is -240.
        QTest::newRow("D/A values as read") << 30000.f << 6000.f << 4.f << 20.f << -50. << 50.
                                            << 30000.f << -240.f << 4.f << 20.f << QStringList();
    }

    void computedFromConstants()
    {
        QFETCH(float, a1);
        QFETCH(float, a2);
        QFETCH(float, i1);
        QFETCH(float, i2);
        QFETCH(double, begin);
        QFETCH(double, end);
        QFETCH(float, da4mA);
        QFETCH(float, gain);
        QFETCH(float, usedI1);
        QFETCH(float, usedI2);
        QFETCH(QStringList, messages);
        loadConstants(a1, a2, i1, i2);
        rangeAsEntered(begin, end);
        // Moves the progress bar off zero, so that the check for 0 afterwards shows that UlozDA()
        // reset it.
        Form1->Prenos->setValue(42);

        QVERIFY(Form1->UlozDA());

        const auto vb = float(begin), ve = float(end);
        QCOMPARE(requests(), Reads + QStringList{calibrationWrite(da4mA, gain, vb, ve)});
        // Compares bytes, whereas QCOMPARE on two floats allows a small difference. The expected
        // literals therefore have to round to the very single that the program computes.
        QCOMPARE(t->sim.memory(52, 16), memreq::singles({da4mA, gain, vb, ve}));
        QCOMPARE(DA4mA, da4mA);
        QCOMPARE(DAZisk, gain);
        QCOMPARE(KonstI1, usedI1);
        QCOMPARE(KonstI2, usedI2);
        QCOMPARE(DAHodnota1, a1);
        QCOMPARE(DAHodnota2, a2);
        QCOMPARE(t->boxes.messages(), messages);
        QCOMPARE(Form1->Prenos->value(), 0);
        QCOMPARE(int(ChybaVyplneni), 0);
    }

    // What the transmitter puts out for the range ends, by the curve codes the
    // configuration write sets.
    void outputRange_data()
    {
        QTest::addColumn<int>("sensorCode");
        QTest::addColumn<int>("curveCode");
        QTest::addColumn<double>("begin");
        QTest::addColumn<double>("end");
        QTest::addColumn<float>("outBegin");
        QTest::addColumn<float>("outEnd");

        // Sensor code 16 with a curve code other than 16 means that the output follows the curve's
        // own quantity, so the ends are converted: a Pt100 has 100 ohms at 0 degrees and 138.5 at
        // 100. In the other rows the ends pass as entered.
        QTest::newRow("Pt100 not linearized: ohms") << 16 << 9 << 0. << 100. << 100.f << 138.5f;
        QTest::newRow("Pt100 falling, not linearized") << 16 << 9 << 100. << 0. << 138.5f << 100.f;
        QTest::newRow("Pt100 internal: as entered") << 9 << 9 << 0. << 100. << 0.f << 100.f;
        QTest::newRow("Pt100 from a file: as entered") << 9 << 14 << -20. << 150. << -20.f << 150.f;
        // The thermocouple voltage is in volts, not millivolts: about 0.0041 at 100 degrees.
        QTest::newRow("K not linearized: volts") << 16 << 1 << 0. << 100. << 0.f << 0.004095271f;
        QTest::newRow("K internal: as entered") << 1 << 1 << 0. << 100. << 0.f << 100.f;
        QTest::newRow("voltage: as entered") << 16 << 16 << 0.1 << 0.7 << 0.1f << 0.7f;
    }

    void outputRange()
    {
        QFETCH(int, sensorCode);
        QFETCH(int, curveCode);
        QFETCH(double, begin);
        QFETCH(double, end);
        QFETCH(float, outBegin);
        QFETCH(float, outEnd);
        loadConstants(1000, 9000, 4, 20);
        KodCidla = Byte(sensorCode);
        KodKrivky = Byte(curveCode);
        HodPocatek = begin;
        HodKonec = end;

        QVERIFY(Form1->UlozDA());

        QCOMPARE(VystupPocatek, outBegin);
        QCOMPARE(VystupKonec, outEnd);
        QCOMPARE(t->sim.memory(60, 8), memreq::singles({outBegin, outEnd}));
        QCOMPARE(t->boxes.messages(), QStringList());
    }

    void rangeEndsAreNearestSingles()
    {
        loadConstants(1000, 9000, 4, 20);
        // The L suffix keeps the values from being rounded to double before the call. The nearest
        // singles are 3DCCCCCD and 3EAAAAAB, stored low byte first; cutting off instead of
        // rounding would end them in CC and AA.
        rangeAsEntered(0.1L, 1.0L / 3);
        QVERIFY(Form1->UlozDA());
        QCOMPARE(t->sim.memory(60, 8), memreq::hex("CDCCCC3DABAAAA3E"));
    }

    // The input type is checked first: with both entries missing only its message appears. Only a
    // missing fault current moves the focus to its field.
    void missingEntry_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("faultCurrent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusOnFaultCurrent");
        QTest::newRow("no input type") << QString() << QStringLiteral("nadproud")
                                       << QStringLiteral("Není přečtena konfigurace vstupu.") << false;
        QTest::newRow("no input type nor fault current") << QString() << QString()
                                                         << QStringLiteral("Není přečtena konfigurace vstupu.") << false;
        QTest::newRow("no fault current") << QStringLiteral("Pt100/3850") << QString()
                                          << QStringLiteral("Není zadána volba chybového proudu") << true;
    }

    void missingEntry()
    {
        QFETCH(QString, input);
        QFETCH(QString, faultCurrent);
        QFETCH(QString, message);
        QFETCH(bool, focusOnFaultCurrent);
        loadConstants(1000, 9000, 4, 20);
        rangeAsEntered(0, 100);
        Form1->Vstup->SetText(input);
        Form1->Chybproud->SetText(faultCurrent);
        // The field must be visible and enabled to take the focus at all. Otherwise the rows that
        // expect the focus elsewhere would pass whatever UlozDA() did; CanFocus() confirms this
        // below.
        Form1->PageControl1->setCurrentWidget(Form1->TabSheet1);
        Form1->Chybproud->show();
        Form1->Chybproud->setEnabled(true);
        Form1->Prenos->setValue(42);

        QVERIFY(!Form1->UlozDA());

        QCOMPARE(t->boxes.messages(), QStringList{message});
        QCOMPARE(int(ChybaVyplneni), 1);
        QCOMPARE(Form1->Prenos->value(), 0);
        QVERIFY(t->sim.requests().isEmpty());
        QVERIFY(CanFocus(Form1->Chybproud));
        // QTRY_COMPARE needs both sides to have the same type, and focusWidget() returns a plain
        // QWidget pointer.
        QWidget *const faultCurrentBox = Form1->Chybproud;
        if (focusOnFaultCurrent)
            QTRY_COMPARE(QApplication::focusWidget(), faultCurrentBox);
        else
            QVERIFY(QApplication::focusWidget() != faultCurrentBox);
    }

    void failedRequestStops_data()
    {
        // Counts requests from 1: the first two are the reads, the third is the write.
        QTest::addColumn<int>("failing");
        QTest::addColumn<Failure>("how");
        QTest::newRow("D/A values unanswered") << 1 << Failure::NoAnswer;
        QTest::newRow("D/A values refused") << 1 << Failure::Refused;
        QTest::newRow("currents refused") << 2 << Failure::Refused;
        QTest::newRow("calibration block refused") << 3 << Failure::Refused;
    }

    void failedRequestStops()
    {
        QFETCH(int, failing);
        QFETCH(Failure, how);
        loadConstants(1000, 9000, 4, 20);
        rangeAsEntered(0, 100);
        // Marker values that the calibration would not produce from these constants, so an
        // unwanted assignment shows.
        DA4mA = 1.5f;
        DAZisk = 2.5f;
        memreq::failRequest(t->sim, failing, how);

        QVERIFY(!Form1->UlozDA());

        const QStringList all = Reads + QStringList{calibrationWrite(1000, 80, 0, 100)};
        // Requests ahead of the failing one go out once, the failing one as often as triesOf()
        // gives for that failure, and nothing follows it. With failing = 2 that is the first read
        // once, then only the second read.
        QStringList expected = all.mid(0, failing - 1);
        for (int k = 0; k < memreq::triesOf(how); ++k)
            expected << all[failing - 1];
        QCOMPARE(requests(), expected);
        QCOMPARE(t->boxes.messages(), QStringList{memreq::failureMessage(how)});
        // When the write fails, the new values have already been computed, so the markers survive
        // only a failed read.
        if (failing < 3) {
            QCOMPARE(DA4mA, 1.5f);
            QCOMPARE(DAZisk, 2.5f);
        }
        // This flag marks a missing entry; a failed request must not set it.
        QCOMPARE(int(ChybaVyplneni), 0);
    }

    // A span of nothing makes the gain a division by zero: refused before the
    // transmitter is even read.
    void zeroSpanRefused_data()
    {
        QTest::addColumn<double>("begin");
        QTest::addColumn<double>("end");
        QTest::newRow("equal ends") << 50. << 50.;
        // Singles near 100 are about 0.0000076 apart, so 100.000001 rounds to 100 and the span is
        // zero, although the two doubles differ.
        QTest::newRow("ends equal as singles") << 100. << 100.000001;
        QTest::newRow("zero") << 0. << 0.;
    }

    void zeroSpanRefused()
    {
        QFETCH(double, begin);
        QFETCH(double, end);
        loadConstants(1000, 9000, 4, 20);
        rangeAsEntered(begin, end);
        DA4mA = 1.5f;

        QVERIFY(!Form1->UlozDA());

        QCOMPARE(t->boxes.messages(), QStringList{ZeroSpan});
        QVERIFY(t->sim.requests().isEmpty());
        QCOMPARE(DA4mA, 1.5f);
    }

    // Nothing that is not a finite number may reach the transmitter: the
    // calibration stops with a message instead of writing it.
    void notFiniteNeverWritten_data()
    {
        QTest::addColumn<float>("a1");
        QTest::addColumn<float>("a2");
        QTest::addColumn<float>("i1");
        QTest::addColumn<double>("begin");
        QTest::addColumn<double>("end");
        // False where the range alone already rules the calibration out, so that not even the
        // reads are sent.
        QTest::addColumn<bool>("readsSent");
        QTest::newRow("D/A value not a number") << NaN << 9000.f << 4.f << 0. << 100. << true;
        QTest::newRow("D/A value infinite") << 1000.f << Inf << 4.f << 0. << 100. << true;
        // Each constant fits a single, but the result does not: 3e38 + 2 * 6e38 / 14 = 3.86e38,
        // above the largest single of about 3.4e38.
        QTest::newRow("D/A 4 mA beyond a single") << 3e38f << -3e38f << 6.f << 0. << 100. << true;
        // 1e-40 is still a nonzero single and so gets past the zero-span check, but the gain 16 *
        // 500 / 1e-40 = 8e43 is too large.
        QTest::newRow("gain beyond a single") << 1000.f << 9000.f << 4.f << 0. << 1e-40 << true;
        QTest::newRow("range end beyond a single") << 1000.f << 9000.f << 4.f << 0. << 1e39 << false;
    }

    void notFiniteNeverWritten()
    {
        QFETCH(float, a1);
        QFETCH(float, a2);
        QFETCH(float, i1);
        QFETCH(double, begin);
        QFETCH(double, end);
        QFETCH(bool, readsSent);
        loadConstants(a1, a2, i1, 20);
        // Snapshot of the calibration block, since the test loads only the constants in front of
        // it.
        const QByteArray before = t->sim.memory(52, 16);
        rangeAsEntered(begin, end);
        DA4mA = 1.5f;
        DAZisk = 2.5f;

        QVERIFY(!Form1->UlozDA());

        QCOMPARE(t->boxes.messages(), QStringList{NotFinite});
        QCOMPARE(requests(), readsSent ? Reads : QStringList());
        QCOMPARE(t->sim.memory(52, 16), before);
        QCOMPARE(DA4mA, 1.5f);
        QCOMPARE(DAZisk, 2.5f);
    }

    // A curve code that names no curve leaves no value for either end.
    void curveWithoutValueNeverWritten()
    {
        loadConstants(1000, 9000, 4, 20);
        KodCidla = 16;
        // With sensor code 16 the curve is looked up for each end. Both lookups fail with their
        // own message, and the missing values then stop the calibration before the first request.
        KodKrivky = 17;
        HodPocatek = 0;
        HodKonec = 100;

        QVERIFY(!Form1->UlozDA());

        const QString noCurve = QStringLiteral("Dany prubeh neni v programu jeste zadan");
        QCOMPARE(t->boxes.messages(), QStringList({noCurve, noCurve, NotFinite}));
        QVERIFY(t->sim.requests().isEmpty());
    }

    // Calls the two steps without UlozDA(). VypocetDA() reads and computes but writes nothing, and
    // takes the range from VystupPocatek and VystupKonec, which must be set beforehand. ZapisDA()
    // reads nothing and sends the four globals as they stand.
    void routinesOnTheirOwn()
    {
        loadConstants(6000, 30000, 3.5f, 20.5f);
        VystupPocatek = 0;
        VystupKonec = 100;
        QVERIFY(VypocetDA());
        QCOMPARE(requests(), Reads);
        QCOMPARE(DA4mA, 6705.88235f);

        // Forgets the two reads, so that the next comparison sees only what ZapisDA() sends.
        t->sim.clearRequests();
        DA4mA = 1;
        DAZisk = 2;
        VystupPocatek = 3;
        VystupKonec = 4;
        QVERIFY(ZapisDA());
        QCOMPARE(requests(), QStringList{calibrationWrite(1, 2, 3, 4)});

        t->sim.clearRequests();
        // ZapisDA() checks the values itself, so NaN is stopped even when no computation ran just
        // before it.
        DAZisk = NaN;
        QVERIFY(!ZapisDA());
        QVERIFY(t->sim.requests().isEmpty());
        QCOMPARE(t->boxes.messages(), QStringList{NotFinite});
    }
};

QTEST_MAIN(TestOutputCalibration)
#include "tst_output_calibration.moc"
