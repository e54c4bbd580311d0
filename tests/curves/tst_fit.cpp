/*
 * Tests the least-squares fit through its shared state: a test fills the points table or the curve
 * settings, runs Linearizuj, then reads back the coefficients, deviation, stored samples, error
 * flag and recorded message boxes. Since the input and results live in shared variables, init
 * resets them before each test. Curve fits are compared with a Householder solution, which forms
 * no normal equations and so does not share their rounding errors.
 */
#include <QLocale>
#include <QTemporaryFile>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/LeastSquares.h"
#include "curves/SensorCurves.h"
#include "platform/Numbers.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "support/BoxRecorder.h"
#include "support/MainWindowFixture.h"
#include "FitReference.h"

namespace {

// A failed fit ends with DataError, after any more specific message. Underflow alone does not make
// it fail.
const QString DataError = QStringLiteral("Chyba v datech pro linearizaci.");
const QString Overflow = QStringLiteral("Doslo k preteceni");
const QString Underflow = QStringLiteral("Doslo k podteceni");

} // namespace

class TestFit : public QObject {
    Q_OBJECT

    BoxRecorder boxes;
    // The rows come from setTable, not from this file. It only has to exist, because a table fit
    // shows a message when its points file is gone.
    QTemporaryFile pointsFile;

    // Fits the rows that setTable stored before this call. Mode 1 is set here because
    // prepareTableFit leaves the mode alone, and no other mode tried below runs a fit.
    void fitTable(int degree, Extended start, Extended end)
    {
        RezimLin = 1;
        prepareTableFit(degree, start, end);
        Linearizuj();
    }

    void fitCurve(int code, int degree, Extended start, Extended end, Extended step)
    {
        RezimLin = 1;
        prepareCurveFit(code, degree, start, end, step);
        Linearizuj();
    }

private slots:
    // A QTemporaryFile has no name until it is opened, so this must come before init assigns the
    // name.
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(pointsFile.open());
    }
    // The file name is assigned anew each time, so the test that points it at a missing file does
    // not affect the next one.
    void init()
    {
        MainWindowFixture::resetModuleState();
        LinSoubor.Assign(pointsFile.fileName());
        boxes.clear();
    }

    void lineThroughTwoPointsIsExact()
    {
        setTable({{0, 0}, {10, 100}});
        fitTable(1, 0, 100);
        QCOMPARE(ChybaLin, 0);
        // StavLin ends at 5 after failed fits as well, so it shows only that the run is over;
        // ChybaLin tells whether it succeeded.
        QCOMPARE(StavLin, 5);
        QCOMPARE(StupenVysl, 1);
        QCOMPARE(KoefPol[1][0], Extended(0));
        QCOMPARE(KoefPol[1][1], Extended(10));
        QCOMPARE(MaxOdchylka[1], Extended(0));
        QCOMPARE(SouborOK, 1);
        QVERIFY(boxes.entries.isEmpty());
    }

    void cubicThroughNinePoints()
    {
        std::vector<std::pair<Extended, Extended>> rows;
        for (int k = 0; k <= 8; ++k) {
            // Eighths are exact in binary, and so are the outputs, which leaves only the fit's own
            // rounding to the tolerance. The outputs run from 1 to 1 + 2 + 6 + 8 = 17, the range
            // given to the fit.
            const Extended x = k / 8.0L;
            rows.push_back({x, 1 + 2 * x + 6 * x * x + 8 * x * x * x});
        }
        setTable(rows);
        fitTable(3, 1, 17);
        QCOMPARE(ChybaLin, 0);
        const Extended expected[] = {1, 2, 6, 8};
        for (int k = 0; k <= 3; ++k)
            QVERIFY2(std::fabs(KoefPol[3][k] - expected[k]) <= 1e-15L * expected[k], qPrintable(QString::number(k)));
        QVERIFY(boxes.entries.isEmpty());
    }

    // The fitted values, not the ill-conditioned coefficients, must agree with
    // a least-squares solution found another way.
    void curveFitAgreesWithHouseholder_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::newRow("K 0..1000") << 1 << 0.0 << 1000.0;
        QTest::newRow("Pt100 -200..850") << 9 << -200.0 << 850.0;
        QTest::newRow("J -50..1200") << 3 << -50.0 << 1200.0;
        QTest::newRow("Ni100 -70..250") << 11 << -70.0 << 250.0;
    }
    void curveFitAgreesWithHouseholder()
    {
        QFETCH(int, code);
        QFETCH(double, start);
        QFETCH(double, end);
        // A hundredth of the span gives 101 samples from start to end and one beyond it: for 0 to
        // 1000 the step is 10 and the last sample is at 1010, 102 in all.
        const Extended step = std::fabs(Extended(end) - Extended(start)) / 100;
        const Samples s = curveSamples(code, start, end, step);
        QCOMPARE(s.x.size(), size_t(102));
        const std::vector<Extended> reference = householderFit(s, 4);

        fitCurve(code, 4, start, end, step);
        QCOMPARE(ChybaLin, 0);
        QCOMPARE(StavLin, 5);
        Extended deviation = 0;
        for (size_t i = 0; i < s.x.size(); ++i) {
            QVERIFY2(std::fabs(HodnotaPolynomu(4, s.x[i]) - reference[i]) < 1e-6L, qPrintable(QString::number(i)));
            deviation = std::max(deviation, std::fabs(s.y[i] - reference[i]));
        }
        QVERIFY(std::fabs(MaxOdchylka[4] - deviation) < 1e-6L);
        // BodyX and BodyY count from 1, the reference samples from 0. The sample beyond the end
        // takes part in the fit but is not stored, so slot 102 stays 0.
        for (int i = 1; i <= 101; ++i) {
            QCOMPARE(BodyY[i], s.y[i - 1]);
            QCOMPARE(BodyX[i], s.x[i - 1]);
        }
        QCOMPARE(BodyY[102], Extended(0));
        QVERIFY(boxes.entries.isEmpty());
    }

    // The sample beyond the end is summed and counted in the deviation: the
    // square-root curve passes it through unchanged.
    void sampleBeyondTheEndCounts()
    {
        // curveSamples sets only the curve code and the temperature, so a range that the curve may
        // read has to be in place before the call.
        RozsahPocatek = 0;
        RozsahKonec = 100;
        const Samples s = curveSamples(15, 0, 100, 1);
        QCOMPARE(s.x.back(), Extended(101));
        const std::vector<Extended> reference = householderFit(s, 1);
        Extended deviation = 0;
        for (size_t i = 0; i < s.x.size(); ++i)
            deviation = std::max(deviation, std::fabs(s.y[i] - reference[i]));

        fitCurve(15, 1, 0, 100, 1);
        QCOMPARE(ChybaLin, 0);
        // The line must match the reference at 101 too, which it would not if the fit had left
        // that sample out of its sums.
        QVERIFY(std::fabs(HodnotaPolynomu(1, 101) - reference.back()) < 1e-9L);
        QVERIFY(std::fabs(MaxOdchylka[1] - deviation) < 1e-9L);
        QCOMPARE(BodyY[101], Extended(100));
        QCOMPARE(BodyY[102], Extended(0));
    }

    // Each lower degree solves from the same normal system, which the solve
    // leaves as it was.
    void lowerDegreesFromTheSameSystem()
    {
        fitCurve(1, 4, 0, 1000, 10);
        const TMaticeNR matrix = MaticeNR;
        const TPravaStrana rhs = PravaStrana;
        // The lower degrees go into a table of their own, because the refits below write their
        // results to KoefPol and the two are then compared.
        TKoefTab lower{};
        for (int d = 0; d < 4; ++d)
            QVERIFY(GaussJordan(MaticeNR, PravaStrana, d, lower));
        QVERIFY(MaticeNR == matrix);
        QVERIFY(PravaStrana == rhs);
        for (int d = 0; d < 4; ++d) {
            fitCurve(1, d, 0, 1000, 10);
            for (int k = 0; k <= d; ++k)
                QCOMPARE(lower[d][k], KoefPol[d][k]);
        }
    }

    void singularSystemIsRefused()
    {
        TMaticeNR matrix{};
        TPravaStrana rhs{};
        TKoefTab koef{};
        // A marker: a refused solve must leave the coefficients it was given untouched. The matrix
        // is all zeros with a right side of 1, so no solution exists.
        koef[2][0] = 7;
        rhs[0] = 1;
        QVERIFY(!GaussJordan(matrix, rhs, 2, koef));
        QCOMPARE(koef[2][0], Extended(7));
    }

    void tableSamples()
    {
        // The step set for this fit is 1, which would give a curve 102 samples, but a table fit
        // takes its five rows as the samples. The outputs rise by 25 for each unit of input, hence
        // the slope.
        setTable({{1, 0}, {2, 25}, {3, 50}, {4, 75}, {5, 100}});
        fitTable(1, 0, 100);
        QCOMPARE(ChybaLin, 0);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(BodyX[i], Extended(i));
        QCOMPARE(BodyX[6], Extended(0));
        QVERIFY(std::fabs(KoefPol[1][1] - 25) < 1e-15L);
    }

    void rangeAgainstTheTable_data()
    {
        QTest::addColumn<bool>("falling");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QStringList>("messages");
        const QString before = QStringLiteral("Počátek měřicího rozsahu je mimo tabulku hodnot.");
        const QString after = QStringLiteral("Konec měřicího rozsahu je mimo tabulku hodnot.");
        // Start and end are compared with the table's outputs, here 0 to 100, and a value equal to
        // the last output is inside. Both ends are checked even if the first is already outside.
        // The falling table shows that the limits do not depend on the order of the rows.
        QTest::newRow("start below") << false << -10.0 << 90.0 << QStringList{before, DataError};
        QTest::newRow("end above") << false << 10.0 << 110.0 << QStringList{after, DataError};
        QTest::newRow("both outside") << false << -10.0 << 110.0 << QStringList{before, after, DataError};
        QTest::newRow("falling table inside") << true << 10.0 << 90.0 << QStringList{};
        QTest::newRow("end on the last output") << false << 10.0 << 100.0 << QStringList{};
    }
    void rangeAgainstTheTable()
    {
        QFETCH(bool, falling);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QStringList, messages);
        if (falling)
            setTable({{0, 100}, {5, 50}, {10, 0}});
        else
            setTable({{0, 0}, {5, 50}, {10, 100}});
        fitTable(1, start, end);
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(ChybaLin, messages.isEmpty() ? 0 : 1);
        QCOMPARE(StavLin, 5);
    }

    void overflowAndUnderflowOnceEachInOrder()
    {
        // y = 1e-40 + 1e40 x: the constant is below a single's range, the
        // slope above it.
        setTable({{0, 1e-40L}, {1e-80L, 2e-40L}, {2e-80L, 3e-40L}});
        fitTable(1, 1e-40L, 3e-40L);
        QCOMPARE(boxes.messages(), (QStringList{Overflow, Underflow, DataError}));
        QCOMPARE(ChybaLin, 1);
        // A coefficient too small for a single is replaced by 0. The error comes from the
        // overflowing slope, as the next test shows with underflow alone.
        QCOMPARE(KoefPol[1][0], Extended(0));
    }

    void underflowAloneGoesOn()
    {
        // The slope is 1e-40 / 1e-40 = 1 and fits a single, so only the constant 1e-40 is lost.
        setTable({{0, 1e-40L}, {1e-40L, 2e-40L}});
        fitTable(1, 1e-40L, 2e-40L);
        QCOMPARE(boxes.messages(), QStringList{Underflow});
        QCOMPARE(ChybaLin, 0);
        QCOMPARE(KoefPol[1][0], Extended(0));
        QVERIFY(std::fabs(KoefPol[1][1] - 1) < 1e-15L);
    }

    // The polynomial through these five points falls between the second and
    // the third of the six test points only.
    void fallingPolynomialIsReported()
    {
        setTable({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 4}});
        fitTable(4, 0, 4);
        // A falling polynomial is reported, but the fit still counts as good.
        QCOMPARE(ChybaLin, 0);
        const QStringList messages = boxes.messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0], QStringLiteral("fce neni v tomto bode prosta -\"vstup\",\"vystup\",\"smernice\""));
        QCOMPARE(messages[0].size(), 57);
        // The second message holds input, output and slope, parted by two spaces. The polynomial
        // gives 0.9792 at 0.8 and 0.9472 at 1.6, so the slope is -0.032 / 0.8 = -0.04.
        const QStringList values = messages[1].split(QStringLiteral("  "));
        QCOMPARE(values.size(), 3);
        QCOMPARE(values[0], QStringLiteral("0.8"));
        QVERIFY(std::fabs(rtl::StrToFloat(values[1]) - 0.9792L) < 1e-12L);
        QVERIFY(std::fabs(rtl::StrToFloat(values[2]) + 0.04L) < 1e-12L);
        // The check leaves its own step in KrokLin, a fifth of the range for six points, so the
        // step has to be set again before another fit.
        QCOMPARE(KrokLin, Extended(4) / 5);
    }

    void failedInputCheckTakesNoSample_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("degree");
        QTest::addColumn<QStringList>("messages");
        const QString temperature = QStringLiteral("Chyba teploty");
        const QString degreeError = QStringLiteral("Chyba stupne polynomu");
        // The step must be above zero and no larger than the span, and the end must lie above the
        // start. The last row breaks both rules at once and expects both messages, so the degree
        // is checked even after a bad step.
        QTest::newRow("zero step") << 0.0 << 0.0 << 100.0 << 4 << QStringList{temperature, DataError};
        QTest::newRow("negative step") << -1.0 << 0.0 << 100.0 << 4 << QStringList{temperature, DataError};
        QTest::newRow("step above the span") << 101.0 << 0.0 << 100.0 << 4 << QStringList{temperature, DataError};
        QTest::newRow("falling range") << 1.0 << 100.0 << 0.0 << 4 << QStringList{temperature, DataError};
        QTest::newRow("negative degree") << 1.0 << 0.0 << 100.0 << -1 << QStringList{degreeError, DataError};
        QTest::newRow("degree above 20") << 1.0 << 0.0 << 100.0 << 21 << QStringList{degreeError, DataError};
        QTest::newRow("both") << 0.0 << 0.0 << 100.0 << -1 << QStringList{temperature, degreeError, DataError};
    }
    void failedInputCheckTakesNoSample()
    {
        QFETCH(double, step);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, degree);
        QFETCH(QStringList, messages);
        // Markers that a sample or a result would overwrite. Where the start is 0, a stored first
        // sample would be 0 as well, so Teplota is the surer sign that none was taken.
        Teplota = -7;
        StupenVysl = 3;
        fitCurve(1, degree, start, end, step);
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(StavLin, 5);
        QCOMPARE(StupenVysl, 3);
        QCOMPARE(Teplota, Extended(-7));
        QCOMPARE(BodyY[1], Extended(0));
    }

    // Too few distinct inputs for the degree fix no polynomial.
    void tooFewDistinctInputs_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("error");
        // A polynomial of degree n needs n + 1 distinct inputs, so three rows fix degree 2 but not
        // degree 3, and one row fixes a constant.
        QTest::newRow("3 rows, degree 6") << 3 << 6 << 1;
        QTest::newRow("3 rows, degree 3") << 3 << 3 << 1;
        QTest::newRow("3 rows, degree 2") << 3 << 2 << 0;
        QTest::newRow("1 row, degree 0") << 1 << 0 << 0;
    }
    void tooFewDistinctInputs()
    {
        QFETCH(int, rows);
        QFETCH(int, degree);
        QFETCH(int, error);
        std::vector<std::pair<Extended, Extended>> table;
        for (int i = 0; i < rows; ++i)
            table.push_back({Extended(i), Extended(10 * i)});
        setTable(table);
        // With one row setTable divides 0 by 0 for its line, so the line is given here: input =
        // 0.1 * output, which also fits the three-row table.
        SmerniceTab = 0.1L;
        PosunTab = 0;
        // Three rows give an end of 20. One row would give 0 and an empty range, so its end is
        // moved to 1.
        fitTable(degree, 0, 10 * (rows - 1) + (rows == 1 ? 1 : 0));
        QCOMPARE(ChybaLin, error);
        QCOMPARE(boxes.messages().contains(DataError), error == 1);
    }

    void sameInputEverywhereIsRefused()
    {
        // Three rows but a single distinct input, so the slope of a line through them is
        // undetermined.
        setTable({{2, 0}, {2, 50}, {2, 100}});
        fitTable(1, 0, 100);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(boxes.messages(), QStringList{DataError});
    }

    // More samples than the arrays hold end the data as an error.
    void stepTooSmallForTheArrays()
    {
        // A step of 0.5 up to 1000 would need more than 2000 samples. Slot i holds (i - 1) / 2, so
        // slot 1000 holds 499.5: the samples that fit are still stored before the error.
        fitCurve(16, 1, 0, 1000, 0.5L);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(boxes.messages(), QStringList{DataError});
        QCOMPARE(BodyY[1000], Extended(499.5));
    }

    void stepLostInRoundingEnds()
    {
        // Near 1e20 neighbouring extended values are 8 apart, so adding 0.001 changes nothing and
        // the temperature never reaches the end. The fit has to stop with an error instead of
        // looping for ever.
        fitCurve(16, 1, 1e20L, 1e20L + 1e5L, 1e-3L);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(StavLin, 5);
    }

    void curveWithoutValueStopsTheSums()
    {
        // The range would take 102 samples, but the message is expected only once, so the first
        // sample without a value has to end the sampling.
        fitCurve(17, 4, 0, 100, 1);
        QCOMPARE(boxes.messages(),
                 (QStringList{QStringLiteral("Dany prubeh neni v programu jeste zadan"), DataError}));
        QCOMPARE(ChybaLin, 1);
    }

    void emptyTableIsRefused()
    {
        // No setTable call here: the test relies on the reset in init to leave the table without
        // rows.
        fitTable(1, 0, 100);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(boxes.messages(), QStringList{DataError});
    }

    void pointsFileGoneIsReportedAndTheFitGoesOn()
    {
        // The rows are already in memory, so the missing file costs a message and clears SouborOK,
        // but the slope still comes out as 100 / 10.
        LinSoubor.Assign(pointsFile.fileName() + QStringLiteral(".chybi"));
        setTable({{0, 0}, {10, 100}});
        fitTable(1, 0, 100);
        QCOMPARE(boxes.messages(), QStringList{QStringLiteral("Soubor nenalezen")});
        QCOMPARE(SouborOK, 0);
        QCOMPARE(ChybaLin, 0);
        QCOMPARE(KoefPol[1][1], Extended(10));
    }

    void modeOtherThanOneRunsNoFit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0") << 0;
        QTest::newRow("5") << 5;
        QTest::newRow("-1") << -1;
    }
    void modeOtherThanOneRunsNoFit()
    {
        QFETCH(int, mode);
        setTable({{0, 0}, {10, 100}});
        // A good fit first, so that there is a result to disturb. Its slope of 10 is then replaced
        // by the marker 3, which a second fit would overwrite, and StavLin is put back from 5 to 1
        // to show that the refused run sets it again.
        fitTable(1, 0, 100);
        boxes.clear();
        KoefPol[1][1] = 3;
        RezimLin = mode;
        StavLin = 1;
        Linearizuj();
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(StavLin, 5);
        QCOMPARE(KoefPol[1][1], Extended(3));
        QCOMPARE(boxes.messages(), QStringList{DataError});
    }
};

// Runs on a QCoreApplication, so a test in this class must not create a widget.
QTEST_GUILESS_MAIN(TestFit)
#include "tst_fit.moc"
