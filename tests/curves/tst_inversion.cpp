/*
 * Checks that a sensor signal is turned back into its temperature. The helper curve computes a
 * signal from a temperature through the global curve variables, and invert passes a signal to the
 * main window's inverse calculation and returns what it leaves in InverzVysledek. Most tests feed
 * one into the other or compare with listed values; the rest cover results at the bounds, kinds
 * without a search, input that is no number and the forward conversion. The window is created
 * once, while the globals are reset before each test.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include "curves/SensorCurves.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "support/BoxRecorder.h"
#include "support/MainWindowFixture.h"
#include "ui/MainWindow.h"

namespace {

// The temperatures the main window accepts for each sensor's range.
struct AcceptedRange {
    int kind;
    const char *name;
    // Both limits belong to the range: they are tested as temperatures themselves and are the
    // values an unreachable signal ends on.
    int lowest;
    int highest;
};

// Kinds 14 and 16, a line and an identity, and those without bounds are left out, since they have
// tests of their own.
const AcceptedRange acceptedRanges[] = {
    {0, "N", -200, 1300},     {1, "K", -200, 1370},      {2, "T", -200, 400},
    {3, "J", -100, 1200},     {4, "E", -200, 1000},      {5, "R", -50, 1760},
    {6, "S", -50, 1760},      {7, "B", 100, 1820},       {8, "L", -200, 900},
    {9, "Pt100", -200, 850},  {10, "Pt1000", -200, 850}, {11, "Ni100", -70, 250},
    {12, "Ni1000", -70, 250}, {18, "Ni1000/5000", -70, 250},
};

Extended curve(int code, Extended t)
{
    // The code and temperature must be set before PrubehCidla, which takes no arguments and leaves
    // its result in HodnotaCidla. Both stay changed after the call.
    KodKrivky = static_cast<Byte>(code);
    Teplota = t;
    PrubehCidla();
    return HodnotaCidla;
}

} // namespace

class TestInversion : public QObject {
    Q_OBJECT

    BoxRecorder boxes;
    TForm1 *form = nullptr;

    // Sets both codes to the same kind, so that the bounds and the curve searched belong together.
    // The cast to Byte cannot carry a negative kind, which is why the test with -1 does not use
    // this helper.
    Extended invert(int kind, Extended value)
    {
        KodKrivky = static_cast<Byte>(kind);
        TypKrivkyLin = kind;
        InverzVstup = value;
        form->vypocet_inverz();
        return InverzVysledek;
    }

private slots:
    // The form is created here and not with the member, because a window needs the running
    // application; cleanupTestCase deletes it.
    void initTestCase() { form = new TForm1; }
    void cleanupTestCase() { delete form; }
    void init()
    {
        MainWindowFixture::resetModuleState();
        boxes.clear();
    }

    // The signal of a temperature reads back as that temperature, to the
    // thousandth, both as computed and as a single from the transmitter.
    void signalReadsBackAsItsTemperature_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("t");
        QTest::newRow("K 1000") << 1 << 1000.0;
        QTest::newRow("K 0") << 1 << 0.0;
        QTest::newRow("K 1370") << 1 << 1370.0;
        QTest::newRow("N 250.5") << 0 << 250.5;
        QTest::newRow("T -20") << 2 << -20.0;
        QTest::newRow("J 500") << 3 << 500.0;
        QTest::newRow("E 999.999") << 4 << 999.999;
        QTest::newRow("R 1000") << 5 << 1000.0;
        QTest::newRow("S 1500") << 6 << 1500.0;
        QTest::newRow("B 1000") << 7 << 1000.0;
        QTest::newRow("L 100") << 8 << 100.0;
        QTest::newRow("Pt100 100") << 9 << 100.0;
        QTest::newRow("Pt100 0") << 9 << 0.0;
        QTest::newRow("Pt100 -200") << 9 << -200.0;
        QTest::newRow("Pt1000 850") << 10 << 850.0;
        QTest::newRow("Ni100 100") << 11 << 100.0;
        QTest::newRow("Ni1000 -60.125") << 12 << -60.125;
        // Both ends of every accepted range and each 50 °C between.
        for (const AcceptedRange &r : acceptedRanges) {
            QList<int> points{r.lowest};
            // Starts at the first multiple of 50 above the lowest value, also for negative ones:
            // -70 gives remainder 30, so -70 - 30 + 50 = -50. The loop stops short of the highest
            // value, which is added once afterwards.
            for (int t = r.lowest - ((r.lowest % 50) + 50) % 50 + 50; t < r.highest; t += 50)
                points << t;
            points << r.highest;
            for (int t : points)
                QTest::addRow("%s %d", r.name, t) << r.kind << double(t);
        }
    }
    void signalReadsBackAsItsTemperature()
    {
        QFETCH(int, kind);
        QFETCH(double, t);
        const Extended signal = curve(kind, t);
        // Rounding in extended precision rebuilds the expected value: 999.999 as a double is
        // slightly off, but times 1000 it rounds to 999999, and dividing gives the closest
        // extended value.
        QCOMPARE(invert(kind, signal), std::round(Extended(t) * 1000) / 1000);
        QCOMPARE(invert(kind, static_cast<Single>(signal)), std::round(Extended(t) * 1000) / 1000);
        QVERIFY(boxes.entries.isEmpty());
    }

    void listedSignals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("signal");
        QTest::addColumn<double>("expected");
        QTest::newRow("Pt100 138.5 ohm") << 9 << 138.5 << 100.0;
        QTest::newRow("Pt100 100 ohm") << 9 << 100.0 << 0.0;
        QTest::newRow("Ni100 161.7785 ohm") << 11 << 161.7785 << 100.0;
        // Thermocouple signals are given in volts, so the millivolts of the name are scaled by
        // 1e-3; resistance sensors use ohms.
        QTest::newRow("K 41.268712 mV") << 1 << 41.268712e-3 << 1000.0;
    }
    void listedSignals()
    {
        QFETCH(int, kind);
        QFETCH(double, signal);
        QFETCH(double, expected);
        QCOMPARE(invert(kind, signal), Extended(expected));
    }

    void tableLineRoundsToThousandths_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Slope 2 and offset 1 give 2 * 1.23456 + 1 = 3.46912, rounded to 3.469. The negative row
        // gives -1.4696, rounded to -1.47.
        QTest::newRow("1.23456") << 1.23456 << 3.469;
        QTest::newRow("1.2348") << 1.2348 << 3.47;
        QTest::newRow("-1.2348") << -1.2348 << -1.47;
    }
    void tableLineRoundsToThousandths()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        SmerniceTab = 2;
        PosunTab = 1;
        // Kind 14 applies the line directly to the input value; it does not solve the line for it.
        QCOMPARE(invert(14, value), std::round(Extended(expected) * 1000) / 1000);
    }

    void identityKeepsEveryDigit()
    {
        // Unlike the table line, the identity is not rounded to thousandths, which would give
        // 1.235.
        QCOMPARE(invert(16, 1.23456L), 1.23456L);
    }

    // A target the curve does not reach between the bounds ends on the
    // nearer bound.
    void targetOutsideTheBoundsEnds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("signal");
        QTest::addColumn<double>("expected");
        QTest::newRow("K below -200") << 1 << -7e-3 << -200.0;
        QTest::newRow("J below -100") << 3 << -6e-3 << -100.0;
        QTest::newRow("R below -50") << 5 << -1e-3 << -50.0;
        QTest::newRow("K far above") << 1 << 1.0 << 1370.0;
        QTest::newRow("Pt100 0 ohm") << 9 << 0.0 << -200.0;
        QTest::newRow("B below 100") << 7 << -1.0 << 100.0;
        // A very large but finite signal still ends on the upper bound; infinity is treated
        // differently and gives 0.
        QTest::newRow("Ni100 huge") << 11 << 1e30 << 250.0;
        QTest::newRow("Ni1000/5000 0 ohm") << 18 << 0.0 << -70.0;
    }
    void targetOutsideTheBoundsEnds()
    {
        QFETCH(int, kind);
        QFETCH(double, signal);
        QFETCH(double, expected);
        QCOMPARE(invert(kind, signal), Extended(expected));
    }

    // Kinds without bounds give the value as read, without a search.
    void kindWithoutBoundsGivesTheValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("13") << 13;
        QTest::newRow("15") << 15;
        QTest::newRow("17") << 17;
        QTest::newRow("19") << 19;
        QTest::newRow("negative") << -1;
    }
    void kindWithoutBoundsGivesTheValue()
    {
        QFETCH(int, kind);
        // A marker: a search would try temperatures in Teplota, so finding 55 afterwards shows
        // that none took place.
        Teplota = 55;
        TypKrivkyLin = kind;
        KodKrivky = 17;
        InverzVstup = 1234.5;
        form->vypocet_inverz();
        QCOMPARE(InverzVysledek, Extended(1234.5));
        QCOMPARE(Teplota, Extended(55));
        QVERIFY(boxes.entries.isEmpty());
    }

    void valueThatIsNoNumberGivesZero_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("K") << 1;
        QTest::newRow("table line") << 14;
        QTest::newRow("identity") << 16;
        QTest::newRow("without bounds") << 17;
    }
    void valueThatIsNoNumberGivesZero()
    {
        QFETCH(int, kind);
        // The check precedes the handling of the kind, since kind 17, which otherwise returns its
        // input as read, gives 0 as well.
        QCOMPARE(invert(kind, std::numeric_limits<Extended>::quiet_NaN()), Extended(0));
        QCOMPARE(invert(kind, std::numeric_limits<Extended>::infinity()), Extended(0));
    }

    void forwardConversionUsesTheCurveCode()
    {
        KodKrivky = 9;
        // Deliberately different from KodKrivky: 138.5 is the Pt100 value at 100 degrees, so the
        // curve follows KodKrivky, while KodCidla only ends up in TypKrivkyLin.
        KodCidla = 3;
        QCOMPARE(form->ZPPrepoc(100), 138.5f);
        QCOMPARE(StavLin, 2);
        QCOMPARE(RezimLin, 1);
        QCOMPARE(TypKrivkyLin, 3);
        QCOMPARE(Teplota, Extended(100));
    }
};

// The full application is needed here because the tests create the main window.
QTEST_MAIN(TestInversion)
#include "tst_inversion.moc"
