/*
 * Checks polynomial fitting in its several modes, both through Linearizuj and by calling the two
 * choice routines directly on planted results. The tested code takes its inputs from global
 * variables and leaves its results there, so a test first prepares a source, then sets the mode
 * and runs, and only then reads coefficients, deviations and status. Expected values come from an
 * independent Householder fit, from single-degree runs of the same code or from planted numbers.
 * Message boxes are recorded and their texts compared as well.
 */
#include <QLocale>
#include <QTemporaryFile>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

#include "curves/FitState.h"
#include "curves/LeastSquares.h"
#include "platform/Exceptions.h"
#include "platform/Guard.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "shared/LinState.h"
#include "support/BoxRecorder.h"
#include "support/MainWindowFixture.h"
#include "FitReference.h"

namespace {

const QString DataError = QStringLiteral("Chyba v datech pro linearizaci.");
// The three prefixes differ only in the blanks before the equals sign, so a startsWith test on one
// does not accept another, and the text tells which mode wrote it.
const QString ValidShown = QStringLiteral("Max.odchylka v %      = ");
const QString ListShown = QStringLiteral("Max.odchylka v %         = ");
const QString SmallestShown = QStringLiteral("Max.odchylka v % = ");
const QString NotRising = QStringLiteral("fce neni v tomto bode prosta -\"vstup\",\"vystup\",\"smernice\"");
const QString FileGone = QStringLiteral("Soubor nenalezen");

// The number a message ends with, after its prefix.
Extended shownValue(const QString &message, const QString &prefix)
{
    // Not a number makes each later tolerance comparison false, so a message with the wrong prefix
    // fails the test instead of passing as some value.
    if (!message.startsWith(prefix))
        return std::numeric_limits<Extended>::quiet_NaN();
    return rtl::StrToFloat(message.mid(prefix.size()));
}

// Per degree, the largest deviation of an independent fit in percent of the span.
std::vector<Extended> referencePercent(int code, Extended start, Extended end, int degree)
{
    // A hundredth of the span gives step 10 for 0..1000, the same step the tests hand to
    // prepareCurveFit, so both fits see the same inputs.
    const Samples s = curveSamples(code, start, end, (end - start) / 100);
    std::vector<Extended> percent;
    // Entry d belongs to degree d, so the result has degree + 1 entries, constant fit included.
    for (int d = 0; d <= degree; ++d)
        percent.push_back(maxDeviation(s, householderFit(s, d)) / (end - start) * 100);
    return percent;
}

// A nine-row table of a curve no low degree follows well.
void wavyTable()
{
    std::vector<std::pair<Extended, Extended>> rows;
    // A straight line rising 12.5 per row with a sine of amplitude 3 on top: row 2 is 25 + 2.73 =
    // 27.73. Nine distinct inputs are enough for degree 6, which has seven coefficients.
    for (int k = 0; k <= 8; ++k)
        rows.push_back({Extended(k), 100 * k / 8.0L + 3 * std::sin(Extended(k))});
    setTable(rows);
}

} // namespace

class TestFitModes : public QObject {
    Q_OBJECT

    BoxRecorder boxes;
    QTemporaryFile pointsFile;

    // Runs the entry in a mode; the code of an input/output error that ends
    // it, else 0.
    int run(int mode)
    {
        // Only input/output errors are turned into a code; any other exception leaves the helper.
        // A result of 0 does not mean that the fit succeeded, so callers look at ChybaLin as well.
        RezimLin = mode;
        try {
            Linearizuj();
        } catch (const EInOutError &e) {
            return e.Code;
        }
        return 0;
    }

    // Gives the same samples for whatever degree is asked, so that runs of different degrees can
    // be compared. A source other than "table" means curve 1 over 0..1000 in steps of 10.
    void prepare(const QString &source, int degree)
    {
        if (source == QLatin1String("table")) {
            wavyTable();
            prepareTableFit(degree, 0, 100);
        } else {
            prepareCurveFit(1, degree, 0, 1000, 10);
        }
    }

    // Planted results of five degrees, rows d = c0 10d falling with slope 1,
    // so that the monotonicity test names the degree it ran on.
    void plant(const QList<double> &deviations, const QList<int> &rows, const QString &text)
    {
        // A falling extreme keeps the chosen row falling.
        Extended value = -std::numeric_limits<Extended>::infinity();
        // The words "nan" and "-inf" are handled before the conversion, and without rows the text
        // may be empty, so StrToFloat only sees plain numbers.
        if (text == QLatin1String("nan"))
            value = std::numeric_limits<Extended>::quiet_NaN();
        else if (text != QLatin1String("-inf") && !rows.isEmpty())
            value = rtl::StrToFloat(text);
        KodKrivky = 16;
        // With a span of 100 a planted deviation equals its percentage, so 0.8 is expected in the
        // message as 0.8.
        RozsahPocatek = ProcRozsahPocatek = 0;
        RozsahKonec = ProcRozsahKonec = 100;
        StupenVysl = 4;
        for (int d = 0; d <= 4; ++d) {
            MaxOdchylka[d] = deviations[d];
            // Row 3 becomes 30 - x: the constant identifies the row. Coefficients not written here
            // keep what init left, so plant is to be called once per test.
            KoefPol[d][0] = 10 * d;
            if (d > 0)
                KoefPol[d][1] = -1;
        }
        // Replaces the leading coefficient of a listed row. In row 0 that is the constant itself,
        // in row 1 the slope.
        for (int r : rows)
            KoefPol[r][r] = value;
    }

private slots:
    void initTestCase()
    {
        // The expected texts and the numbers parsed back use a decimal point, so the run must not
        // depend on the locale of the machine.
        QLocale::setDefault(QLocale::c());
        // A QTemporaryFile has no file name until it is opened, and init needs the name.
        QVERIFY(pointsFile.open());
    }
    void init()
    {
        MainWindowFixture::resetModuleState();
        // Done after the reset so that a test starts with an existing file; the test of a missing
        // file assigns another name over this one.
        LinSoubor.Assign(pointsFile.fileName());
        boxes.clear();
    }

    // Every degree comes from the one normal system of the highest, yet equals
    // the fit of that degree alone, bit for bit.
    void everyDegreeAsItsOwnFit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("degree");
        for (int mode : {2, 3, 4}) {
            QTest::addRow("mode %d, K curve", mode) << mode << QStringLiteral("curve") << 7;
            QTest::addRow("mode %d, table", mode) << mode << QStringLiteral("table") << 6;
        }
    }
    void everyDegreeAsItsOwnFit()
    {
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(int, degree);
        prepare(source, degree);
        // Mode 3 stops with the input error when it waits for an answer, but the coefficients and
        // deviations of every degree are filled in by then.
        QCOMPARE(run(mode), mode == 3 ? int(rtl::ioNotOpenForInput) : 0);
        // Copies are needed because the single-degree runs below overwrite both globals.
        const TKoefTab rows = KoefPol;
        const auto deviations = MaxOdchylka;
        for (int d = 0; d <= degree; ++d) {
            // Cleared so that a row left by the earlier run cannot pass for the result of this
            // one.
            KoefPol = {};
            prepare(source, d);
            QCOMPARE(run(1), 0);
            QCOMPARE(ChybaLin, 0);
            // Row d has d + 1 coefficients; columns beyond the degree are not compared.
            for (int k = 0; k <= d; ++k)
                QCOMPARE(rows[d][k], KoefPol[d][k]);
            QCOMPARE(deviations[d], MaxOdchylka[d]);
        }
    }

    // The degree chosen is the one whose independent fit deviates least; the
    // curves are picked so that it is not the highest.
    void choiceAgainstIndependentFits_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("degree");
        QTest::newRow("K 0..1000") << 1 << 0.0 << 1000.0 << 7;
        QTest::newRow("J -50..1200") << 3 << -50.0 << 1200.0 << 7;
        QTest::newRow("Pt100 -200..850") << 9 << -200.0 << 850.0 << 8;
        QTest::newRow("K 0..1000 up to degree 2") << 1 << 0.0 << 1000.0 << 2;
    }
    void choiceAgainstIndependentFits()
    {
        QFETCH(int, code);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, degree);
        const std::vector<Extended> percent = referencePercent(code, start, end, degree);
        int best = 0;
        // The strict comparison keeps the lower degree when two deviate equally.
        for (int d = 1; d <= degree; ++d)
            if (percent[d] < percent[best])
                best = d;
        // If the highest degree were the best, a routine that simply took the highest would pass
        // unnoticed.
        QVERIFY(best < degree);
        // Each other degree must be more than 2 % worse than the best, well above the 0.1 %
        // tolerance used below, so rounding cannot turn the choice.
        for (int d = 0; d <= degree; ++d)
            QVERIFY2(d == best || percent[d] > 1.02L * percent[best], "the reference has no clear choice");

        const Extended step = (Extended(end) - Extended(start)) / 100;
        for (int mode : {4, 2}) {
            boxes.clear();
            prepareCurveFit(code, degree, start, end, step);
            QCOMPARE(run(mode), 0);
            QCOMPARE(ChybaLin, 0);
            QCOMPARE(StavLin, 5);
            // VybranyStupen holds the degree plus one, which leaves 0 to mean that no degree was
            // chosen.
            QCOMPARE(VybranyStupen, best + 1);
            // After mode 2 the result degree is lowered to the chosen one, while mode 4 only shows
            // its choice and keeps the highest.
            QCOMPARE(StupenVysl, mode == 4 ? degree : best);
            for (int d = 0; d <= degree; ++d)
                QVERIFY2(std::fabs(MaxOdchylkaProc[d] - percent[d]) <= 1e-3L * percent[d], qPrintable(QString::number(d)));
            // A single message also means that the monotonicity test had nothing to report for the
            // chosen polynomial.
            QCOMPARE(boxes.messages().size(), 1);
            const Extended shown = shownValue(boxes.messages()[0], mode == 4 ? SmallestShown : ValidShown);
            QVERIFY(std::fabs(shown - percent[best]) <= 1e-3L * percent[best]);
        }
    }

    void choiceAmongPlantedDeviations_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<double>>("deviations");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("shown");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const QString none;
        // Beyond the accepted magnitude, whose edge -1.7014117E38 is tried in a row of its own.
        const QString huge = QStringLiteral("-1E39");
        // Two ties, at degrees 1 and 2 and at degrees 3 and 4. The smallest value 0.8 first occurs
        // at degree 3, hence 4 in the chosen column.
        const QList<double> usual{5.0, 1.2, 1.2, 0.8, 0.8};
        QTest::newRow("4: smallest, equal keeps the lower") << 4 << usual << QList<int>{} << none << 4 << QStringLiteral("0.8");
        QTest::newRow("4: limits do not count") << 4 << usual << QList<int>{3, 4} << huge << 4 << QStringLiteral("0.8");
        // Degree 0 is the first candidate, so a comparison that is false for not a number must not
        // leave it standing.
        QTest::newRow("4: not a number gives way")
            << 4 << QList<double>{nan, 1.2, nan, 0.8, 0.9} << QList<int>{} << none << 4 << QStringLiteral("0.8");
        QTest::newRow("2: all within") << 2 << usual << QList<int>{} << none << 4 << QStringLiteral("0.8");
        QTest::newRow("2: degree 3 too large") << 2 << usual << QList<int>{3} << huge << 5 << QStringLiteral("0.8");
        // With both 0.8 rows excluded the smallest left is 1.2, and of the tied degrees 1 and 2
        // the lower wins: 1 + 1 = 2.
        QTest::newRow("2: degrees 3 and 4 too large") << 2 << usual << QList<int>{3, 4} << huge << 2 << QStringLiteral("1.2");
        QTest::newRow("2: the bound itself is within") << 2 << usual << QList<int>{3} << QStringLiteral("-1.7014117E38") << 4 << QStringLiteral("0.8");
        QTest::newRow("2: below the smallest is outside") << 2 << usual << QList<int>{3} << QStringLiteral("1E-40") << 5 << QStringLiteral("0.8");
        QTest::newRow("2: not a number is outside") << 2 << usual << QList<int>{3} << QStringLiteral("nan") << 5 << QStringLiteral("0.8");
        QTest::newRow("2: infinity is outside") << 2 << usual << QList<int>{3} << QStringLiteral("-inf") << 5 << QStringLiteral("0.8");
        // Row 2 has the coefficients 20, -1 and 0. A zero lies below the smallest magnitude but is
        // still accepted, so degree 2 with 0.5 is chosen.
        QTest::newRow("2: zeros are within, smallest at degree 2")
            << 2 << QList<double>{5.0, 1.2, 0.5, 0.8, 0.8} << QList<int>{} << none << 3 << QStringLiteral("0.5");
        QTest::newRow("2: only degree 0 within") << 2 << usual << QList<int>{1, 2, 3, 4} << huge << 1 << QStringLiteral("5");
        QTest::newRow("2: degree 0 is held to the limits too")
            << 2 << usual << QList<int>{0, 1, 2, 3, 4} << huge << 0 << QString();
    }
    void choiceAmongPlantedDeviations()
    {
        QFETCH(int, mode);
        QFETCH(QList<double>, deviations);
        QFETCH(QList<int>, rows);
        QFETCH(QString, value);
        QFETCH(int, chosen);
        QFETCH(QString, shown);
        plant(deviations, rows, value);
        // The choice is called without a fit before it, since a fit would replace the planted
        // values.
        if (mode == 2)
            VyberPlatnehoStupne();
        else
            VyberStupne();
        QCOMPARE(VybranyStupen, chosen);
        QCOMPARE(StupenVysl, 4);
        const QStringList messages = boxes.messages();
        // No valid degree is reported through ChybaLin alone; the choice routine itself opens no
        // box.
        if (chosen == 0) {
            QCOMPARE(ChybaLin, 1);
            QVERIFY(messages.isEmpty());
            return;
        }
        QCOMPARE(ChybaLin, 0);
        // The shown value, then the monotonicity test of the chosen row: five
        // falling or flat steps from its constant 10 d.
        QCOMPARE(messages.size(), 11);
        QCOMPARE(messages[0], (mode == 2 ? ValidShown : SmallestShown) + shown);
        QCOMPARE(messages[1], NotRising);
        // For chosen 4 the row is 30 - x, so the first reported point starts with "0  30  ":
        // input, output, then the slope.
        QVERIFY2(messages[2].startsWith(QStringLiteral("0  ") + rtl::IntToStr(10 * (chosen - 1)) + QStringLiteral("  ")),
                 qPrintable(messages[2]));
    }

    void failuresEndBeforeTheChoice_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("messages");
        for (int mode : {2, 3, 4}) {
            QTest::addRow("mode %d, zero step", mode) << mode << QStringLiteral("zero step")
                                                      << QStringList{QStringLiteral("Chyba teploty"), DataError};
            QTest::addRow("mode %d, degree above 20", mode)
                << mode << QStringLiteral("degree 21") << QStringList{QStringLiteral("Chyba stupne polynomu"), DataError};
            QTest::addRow("mode %d, range outside the table", mode)
                << mode << QStringLiteral("outside")
                << QStringList{QStringLiteral("Počátek měřicího rozsahu je mimo tabulku hodnot."), DataError};
            QTest::addRow("mode %d, too few distinct inputs", mode) << mode << QStringLiteral("few") << QStringList{DataError};
            QTest::addRow("mode %d, curve without value", mode)
                << mode << QStringLiteral("no curve")
                << QStringList{QStringLiteral("Dany prubeh neni v programu jeste zadan"), DataError};
        }
    }
    void failuresEndBeforeTheChoice()
    {
        QFETCH(int, mode);
        QFETCH(QString, source);
        QFETCH(QStringList, messages);
        if (source == QLatin1String("zero step"))
            prepareCurveFit(1, 4, 0, 1000, 0);
        else if (source == QLatin1String("degree 21"))
            prepareCurveFit(1, 21, 0, 1000, 10);
        else if (source == QLatin1String("outside")) {
            wavyTable();
            // The lowest output in the table is 0, so a range starting at -10 begins outside it.
            prepareTableFit(4, -10, 90);
        } else if (source == QLatin1String("few")) {
            // Three distinct inputs cannot determine the four coefficients of degree 3.
            setTable({{0, 0}, {1, 50}, {2, 100}});
            prepareTableFit(3, 0, 100);
        } else {
            prepareCurveFit(17, 4, 0, 100, 1);
        }
        // A marker value: finding it unchanged afterwards shows that the choice was not reached.
        // Mode 3 also returns 0 here, because it fails before it reads its input.
        VybranyStupen = 7;
        QCOMPARE(run(mode), 0);
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(StavLin, 5);
        QCOMPARE(VybranyStupen, 7);
    }

    void pointsFileGoneOncePerDegree()
    {
        LinSoubor.Assign(pointsFile.fileName() + QStringLiteral(".chybi"));
        wavyTable();
        prepareTableFit(2, 0, 100);
        QCOMPARE(run(4), 0);
        const QStringList messages = boxes.messages();
        // Degrees 0, 1 and 2 report the missing file once each. The fit still succeeds and the
        // choice follows as the fourth message, with only SouborOK telling of the file.
        QCOMPARE(messages.mid(0, 3), (QStringList{FileGone, FileGone, FileGone}));
        QVERIFY(messages.value(3).startsWith(SmallestShown));
        QCOMPARE(SouborOK, 0);
        QCOMPARE(ChybaLin, 0);
        QCOMPARE(StavLin, 5);
    }

    // The list shows every degree, lowest first, and then waits for a line of
    // a standard input the program does not have: the action ends in the
    // error box and nothing passes for a polynomial.
    void listShowsEveryDegreeThenTheReadFails()
    {
        const std::vector<Extended> percent = referencePercent(1, 0, 1000, 4);
        prepareCurveFit(1, 4, 0, 1000, 10);
        QCOMPARE(run(3), int(rtl::ioNotOpenForInput));
        const QStringList messages = boxes.messages();
        QCOMPARE(messages.size(), 5);
        for (int d = 0; d <= 4; ++d)
            QVERIFY2(std::fabs(shownValue(messages[d], ListShown) - percent[d]) <= 1e-6L * percent[d],
                     qPrintable(messages[d]));
        // The interrupted run stays marked as failed, and StavLin stops at 2 instead of the 5 seen
        // after runs that return normally.
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(StavLin, 2);
        QCOMPARE(StupenVysl, 4);

        boxes.clear();
        prepareCurveFit(1, 4, 0, 1000, 10);
        RezimLin = 3;
        // The same failure through guarded: the exception does not reach the test but becomes one
        // error box after the five listed values.
        guarded([] { Linearizuj(); });
        QCOMPARE(boxes.messages().size(), 5);
        QCOMPARE(boxes.errors().size(), 1);
        QCOMPARE(ChybaLin, 1);
    }

    // y = 10^39 (1 + x): every degree has a coefficient a single cannot hold.
    void rowHandedOnMustFitASingle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shown");
        QTest::newRow("2 finds no valid degree") << 2 << 0;
        QTest::newRow("4 shows its choice, then refuses the highest") << 4 << 1;
    }
    void rowHandedOnMustFitASingle()
    {
        QFETCH(int, mode);
        QFETCH(int, shown);
        // The constant fit is 2e39 and the line has both coefficients 1e39, while a single ends
        // near 3.4e38.
        setTable({{0, 1e39L}, {1, 2e39L}, {2, 3e39L}});
        prepareTableFit(1, 1e39L, 3e39L);
        QCOMPARE(run(mode), 0);
        const QStringList messages = boxes.messages();
        QCOMPARE(messages.size(), shown + 1);
        // Mode 4 chooses by deviation alone, so its value appears before the refusal; mode 2
        // checks the limits while choosing and shows none.
        if (shown)
            QVERIFY(messages[0].startsWith(SmallestShown));
        QCOMPARE(messages.last(), DataError);
        QCOMPARE(ChybaLin, 1);
        QCOMPARE(StavLin, 5);
    }

    // Outputs whose sums exceed the extended range leave degree 0 infinite
    // and degree 1 no number: the deviation says so rather than 0, degree 1
    // is not chosen over degree 0, and neither is handed on.
    void degreeWithoutNumbersIsNeverChosen()
    {
        // Each output fits, but their sum 1.8e4932 exceeds the largest extended value of about
        // 1.19e4932.
        setTable({{0, 0}, {1, 3e4931L}, {2, 6e4931L}, {3, 9e4931L}});
        prepareTableFit(1, 0, 9e4931L);
        QCOMPARE(run(4), 0);
        QVERIFY(std::isinf(MaxOdchylka[0]));
        QVERIFY(std::isnan(MaxOdchylka[1]));
        QCOMPARE(VybranyStupen, 1);
        const QStringList messages = boxes.messages();
        QCOMPARE(messages.first(), SmallestShown + QStringLiteral("INF"));
        QCOMPARE(messages.last(), DataError);
        QCOMPARE(ChybaLin, 1);
    }
};

QTEST_GUILESS_MAIN(TestFitModes)
#include "tst_fit_modes.moc"
