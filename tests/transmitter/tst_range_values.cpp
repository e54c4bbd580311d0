/*
 * Checks the numbers VypocetPrebuzeni derives from a configured range, and how singleOf rounds an
 * extended value into a single. A RangeSetup is applied first, VolbaHwRozsahu then makes the range
 * choice, and VypocetPrebuzeni runs last and leaves its results in shared variables such as
 * ZadHod, HorniPrebuzeni and ChybaVypoctu, which the tests read back. Refusals show as
 * ChybaVypoctu 1 together with one message caught by the fixture, or as an exception when a range
 * field does not hold a number.
 */
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "RangeSetup.h"
#include "platform/Exceptions.h"
#include "shared/ConfigState.h"
#include "support/MainWindowFixture.h"
#include "transmitter/RangeChoice.h"
#include "transmitter/RangeChoiceState.h"
#include "transmitter/RangeValues.h"
#include "transmitter/RangeValuesState.h"
#include "transmitter/MemoryWrites.h"
#include "transmitter/WireSingles.h"
#include "ui/MainWindow.h"

namespace {

using Values = QList<double>;

// Exact when tolerance is 0: the single nearest to the expected value.
bool near(Single actual, double expected, double tolerance)
{
    // Rounding the expectation first makes a zero tolerance usable: 0.11 has no exact binary form,
    // so its nearest single differs from the double 0.11 and a comparison as doubles would fail.
    if (tolerance == 0)
        return actual == Single(expected);
    return std::fabs(double(actual) - expected) <= tolerance;
}

// Nine significant digits tell any two different singles apart, so the text also serves as an
// exact comparison in singleOfRoundsToNearest.
QString shown(Single value)
{
    return QString::number(double(value), 'g', 9);
}

} // namespace

// Unit code, range values and over-range limits for the input types and
// linearizations, after the range choice as the write runs them; and the
// rounding of the values into singles.
class TestRangeValues : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

private slots:
    void init()
    {
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    // Without this reset, the assignment in init would build the next fixture while the old one
    // still exists.
    void cleanup() { ui.reset(); }

    // With span = end - begin, ZadHod holds begin, end, a fifth of the span without its sign,
    // begin and end again, then both ends moved outwards by a twentieth. The marks are end plus
    // and end minus a signed fifth. For 0 to 100 that gives 20, -5 and 105, and marks of 120 and
    // 80.
    void values_data()
    {
        QTest::addColumn<RangeSetup>("s");
        QTest::addColumn<int>("unit");
        QTest::addColumn<Values>("zad");          // ZadHod[1..7]; empty: not checked
        QTest::addColumn<Values>("marks");        // first write at 355; empty: not checked
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("tolerance");

        const QString three = QStringLiteral("třívodičově");
        QTest::newRow("Pt100 internal 0..100")
            << setup("Pt100/3850", "interní").range(0, 100).wires(three) << 32 << Values{0, 100, 20, 0, 100, -5, 105}
            << Values{120, 80} << 146.06075 << 92.16034 << 1e-4;
        QTest::newRow("Pt100 internal 100..100")
            << setup("Pt100/3850", "interní").range(100, 100).wires(three) << 32
            << Values{100, 100, 0, 100, 100, 100, 100} << Values{100, 100} << 138.5 << 138.5 << 1e-4;
        // Same limits as the linearized row, but the values are in ohms: the span is 138.5 - 100 =
        // 38.5, so a fifth is 7.7 and a twentieth 1.925, which gives 98.075 and 140.425.
        QTest::newRow("Pt100 unlinearized 0..100")
            << setup("Pt100/3850", "nelinearizováno").range(0, 100).wires(three) << 37
            << Values{100, 138.5, 7.7, 100, 138.5, 98.075, 140.425} << Values{146.2, 130.8} << 146.06075 << 92.16034
            << 1e-4;
        // The table line is 1 * x + 100, so the ends are 100 and 200 ohms; the limits lie a fifth
        // of that span further out, at 80 and 220.
        QTest::newRow("Pt100 points table 0..100")
            << setup("Pt100/3850", "ze souboru").range(0, 100).line(1, 100).wires(three) << 32
            << Values{0, 100, 20, 0, 100, -5, 105} << Values{} << 220.0 << 80.0 << 1e-4;
        QTest::newRow("K unlinearized 0..1000")
            << setup("termočlánek K", "nelinearizováno").range(0, 1000) << 58 << Values{} << Values{} << 0.048838
            << -0.005891 << 1e-5;
        QTest::newRow("K internal 0..1000")
            << setup("termočlánek K", "interní").range(0, 1000) << 32 << Values{0, 1000, 200, 0, 1000, -50, 1050}
            << Values{} << 0.048838 << -0.005891 << 1e-5;

        const RangeSetup reostat = setup("reostat", "nelinearizováno").wires(three);
        QTest::newRow("reostat 100..300") << RangeSetup(reostat).range(100, 300) << 37
                                          << Values{100, 300, 40, 100, 300, 90, 310} << Values{340, 260} << 340.0
                                          << 60.0 << 0.0;
        // A falling range keeps the limits of the rising one, while the signed fifth is now -40,
        // so the plus mark is 100 - 40 = 60 and the minus mark 140.
        QTest::newRow("reostat 300..100") << RangeSetup(reostat).range(300, 100) << 37
                                          << Values{300, 100, 40, 300, 100, 310, 90} << Values{60, 140} << 340.0
                                          << 60.0 << 0.0;
        QTest::newRow("reostat 50..50") << RangeSetup(reostat).range(50, 50) << 37
                                        << Values{50, 50, 0, 50, 50, 50, 50} << Values{50, 50} << 50.0 << 50.0 << 0.0;
        QTest::newRow("reostat points table")
            << setup("reostat", "ze souboru").range(0, 100).line(2, 10).chosenUnit(57).wires(three) << 57
            << Values{0, 100, 20, 0, 100, -5, 105} << Values{} << 230.0 << -10.0 << 0.0;
        // The upper limit belongs to the end of the range, not to the larger resistance: the line
        // falls from 500 to 300 ohms, so upper is 300 - 20 = 280 and lower 500 + 20 = 520.
        QTest::newRow("reostat falling points table")
            << setup("reostat", "ze souboru").range(0, 100).line(-2, 500).chosenUnit(57).wires(three) << 57
            << Values{} << Values{} << 280.0 << 520.0 << 0.0;
        QTest::newRow("resistor difference")
            << setup("rozdíl dvou rezistorů", "nelinearizováno").range(0, 1000).maximum(1000) << 37
            << Values{0, 1000, 200, 0, 1000, -50, 1050} << Values{} << 1200.0 << -200.0 << 0.0;

        QTest::newRow("voltage -1..1") << setup("napětí", "nelinearizováno").range(-1, 1) << 58
                                       << Values{-1, 1, 0.4, -1, 1, -1.1, 1.1} << Values{1.4, 0.6} << 1.4 << -1.4
                                       << 0.0;
        QTest::newRow("voltage difference, points table")
            << setup("rozdíl dvou napětí", "ze souboru").range(0, 0.1L).maximum(0.1L).line(5, 5).chosenUnit(57)
            << 57 << Values{} << Values{} << 0.11 << -0.01 << 0.0;
        QTest::newRow("0..10 V special") << setup("0...10 V-spec. vstup U/I", "nelinearizováno").range(0, 10) << 58
                                         << Values{} << Values{} << 12.0 << -2.0 << 0.0;

        QTest::newRow("current 4..20") << setup("proud", "nelinearizováno").range(4, 20).sensingResistor(5) << 39
                                       << Values{4, 20, 3.2, 4, 20, 3.2, 20.8} << Values{23.2, 16.8} << 23.2 << 0.8
                                       << 0.0;
        QTest::newRow("current difference")
            << setup("rozdíl dvou proudů", "nelinearizováno").range(0, 20).maximum(20).sensingResistor(5) << 39
            << Values{} << Values{} << 24.0 << -4.0 << 0.0;
        QTest::newRow("4..20 mA special") << setup("4...20 mA-spec. vstup U/I", "nelinearizováno").range(4, 20) << 39
                                          << Values{} << Values{} << 23.2 << 0.8 << 0.0;
        QTest::newRow("4..20 mA special, points table")
            << setup("4...20 mA-spec. vstup U/I", "ze souboru").range(0, 100).line(0.16L, 4).chosenUnit(57) << 57
            << Values{} << Values{} << 21.6 << 2.4 << 1e-6;
    }

    void values()
    {
        QFETCH(RangeSetup, s);
        QFETCH(int, unit);
        QFETCH(Values, zad);
        QFETCH(Values, marks);
        QFETCH(double, upper);
        QFETCH(double, lower);
        QFETCH(double, tolerance);
        s.apply();
        VolbaHwRozsahu();
        // A row whose range choice fails stops here, so a wrong setup is not mistaken for a wrong
        // calculation.
        QCOMPARE(int(RozsahNalezen), 1);

        VypocetPrebuzeni();

        QCOMPARE(int(ChybaVypoctu), 0);
        QCOMPARE(int(KodJednotky), unit);
        // ZadHod is used from index 1, the expected list from 0; an empty list skips the loop and
        // leaves the unit and the limits to be checked.
        for (int i = 0; i < zad.size(); ++i)
            QVERIFY2(near(ZadHod[i + 1], zad[i], tolerance),
                     qPrintable(QStringLiteral("ZadHod[%1] = %2").arg(i + 1).arg(shown(ZadHod[i + 1]))));
        if (!marks.isEmpty()) {
            const RangeMarks m = firstRangeMarks();
            QVERIFY2(near(m.plusFifth, marks[0], tolerance), qPrintable(shown(m.plusFifth)));
            QVERIFY2(near(m.minusFifth, marks[1], tolerance), qPrintable(shown(m.minusFifth)));
        }
        QVERIFY2(near(HorniPrebuzeni, upper, tolerance), qPrintable(shown(HorniPrebuzeni)));
        QVERIFY2(near(DolniPrebuzeni, lower, tolerance), qPrintable(shown(DolniPrebuzeni)));
        QVERIFY(ui->boxes.entries.isEmpty());
    }

    // The values indexes 4 and 5 start from are the texts of the range
    // fields, not the stored range.
    void fieldTextsGiveIndexesFourAndFive()
    {
        setup("reostat", "nelinearizováno").range(100, 300).apply();
        Form1->Pocatek->SetText(QStringLiteral("120"));
        Form1->Konec->SetText(QStringLiteral("280"));
        VolbaHwRozsahu();
        VypocetPrebuzeni();
        QCOMPARE(ZadHod[1], 100.0f);
        QCOMPARE(ZadHod[4], 120.0f);
        QCOMPARE(ZadHod[5], 280.0f);
        // The marks follow the field texts too: 280 + (280 - 120) / 5 = 312, where the stored
        // range would give 300 + 40 = 340.
        QCOMPARE(firstRangeMarks().plusFifth, 312.0f);
    }

    // A value that cannot be written as a finite single refuses the write.
    void notFinite_data()
    {
        QTest::addColumn<RangeSetup>("s");
        QTest::newRow("range beyond the singles") << setup("reostat", "nelinearizováno").range(0, 1e39L);
        // Both ends fit into a single, but a fifth of the span 6e38 puts the upper limit at
        // 4.2e38, past the largest single of about 3.4e38.
        QTest::newRow("limit beyond the singles") << setup("reostat", "nelinearizováno").range(-3e38L, 3e38L);
        QTest::newRow("curve beyond the singles") << setup("Pt100/3850", "interní").range(0, 1e20L);
        QTest::newRow("points table beyond the singles")
            << setup("napětí", "ze souboru").range(0, 1).line(1e39L, 0).chosenUnit(57);
    }

    void notFinite()
    {
        QFETCH(RangeSetup, s);
        s.apply();
        VolbaHwRozsahu();
        // Drops anything the range choice may have reported for these extreme ranges, so that the
        // single message compared below comes from VypocetPrebuzeni.
        ui->boxes.clear();

        VypocetPrebuzeni();

        QCOMPARE(int(ChybaVypoctu), 1);
        QCOMPARE(ui->boxes.messages(), QStringList{QString::fromUtf8(ZpravaNekonecnaHodnota)});
    }

    // Rounded to the nearest single, ties to even: only from halfway past the
    // largest single on to the infinity.
    void singleOfRoundsToNearest_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<Single>("expected");
        const Single largest = std::numeric_limits<Single>::max();
        const Single infinity = std::numeric_limits<Single>::infinity();
        // The largest single is 2^128 - 2^104 and the next step would be 2^128, so the midpoint is
        // 2^128 - 2^103. The largest has an odd significand, which is why the tie goes up to
        // infinity.
        const Extended halfway = 0x1p128L - 0x1p103L;
        const Extended aboveLargest = std::nextafter(Extended(largest), halfway);
        const Extended belowHalfway = std::nextafter(halfway, Extended(0));
        QTest::newRow("0.1") << Extended(0.1L) << 0.1f;
        QTest::newRow("largest") << Extended(largest) << largest;
        QTest::newRow("just above the largest") << aboveLargest << largest;
        QTest::newRow("3.4028235e38") << 3.4028235e38L << largest;
        // Catches rounding in two steps: a detour through a double would lift this value to
        // exactly halfway, and from there to infinity.
        QTest::newRow("just below halfway") << belowHalfway << largest;
        QTest::newRow("halfway, ties to even") << halfway << infinity;
        QTest::newRow("beyond a double") << 1e4000L << infinity;
        QTest::newRow("negative just above the largest") << -aboveLargest << -largest;
        QTest::newRow("negative just below halfway") << -belowHalfway << -largest;
        QTest::newRow("negative halfway") << -halfway << -infinity;
        QTest::newRow("NaN") << std::numeric_limits<Extended>::quiet_NaN()
                             << std::numeric_limits<Single>::quiet_NaN();
    }

    void singleOfRoundsToNearest()
    {
        QFETCH(Extended, value);
        QFETCH(Single, expected);
        // The results are compared as text because QCOMPARE on floats is fuzzy and would accept a
        // neighbouring single.
        const Single rounded = singleOf(value);
        if (std::isnan(expected))
            QVERIFY(std::isnan(rounded));
        else
            QCOMPARE(shown(rounded), shown(expected));
    }

    void unknownInputRefused()
    {
        // The range choice is left out on purpose: the calculation itself has to refuse an input
        // type it does not know.
        setup("Ni1000/5000", "interní").range(0, 100).apply();
        VypocetPrebuzeni();
        QCOMPARE(int(ChybaVypoctu), 1);
        QCOMPARE(ui->boxes.messages(), QStringList{QString::fromUtf8(ZpravaNeznamyVstup)});
    }

    void rangeFieldNotANumber()
    {
        setup("reostat", "nelinearizováno").range(0, 100).apply();
        VolbaHwRozsahu();
        // The text has two letters O in place of zeros. The stored range is still a valid 0 to
        // 100, so the exception can only come from reading the field.
        Form1->Konec->SetText(QStringLiteral("1OO"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, VypocetPrebuzeni());
    }
};

QTEST_MAIN(TestRangeValues)
#include "tst_range_values.moc"
