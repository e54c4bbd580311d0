/*
 * Checks VolbaHwRozsahu with table-driven tests: a row describes a transmitter setup, apply()
 * makes it current, and the call must leave the expected sensor, curve and range codes behind.
 * Results come back through globals such as KodRozsahu, RozsahNalezen and KombinaceNeplatna, so
 * tests preset them or call twice to tell a fresh result from an old one. Three outcomes are kept
 * apart: a range is found, a valid combination fits no range, or the combination is refused with a
 * message. init() builds the window fixture, which also records the message boxes.
 */
#include <QtTest>

#include <cmath>
#include <memory>

#include "RangeSetup.h"
#include "platform/Numbers.h"
#include "support/MainWindowFixture.h"
#include "shared/ConfigState.h"
#include "transmitter/RangeChoice.h"
#include "transmitter/RangeChoiceState.h"
#include "ui/MainWindow.h"

namespace {

const QString FourWires = QStringLiteral("čtyřvodičově");
const QString ThreeWires = QStringLiteral("třívodičově");
const QString TwoWires = QStringLiteral("dvouvodičově");
// Marks a row whose combination is valid but fits no range. choice() turns it into RozsahNalezen 0
// and a KodRozsahu left at its preset.
constexpr int NoRange = 0;
// Does not skip the check of MaxVstup: choice() detects it with isnan and then requires MaxVstup
// to be infinite or NaN.
constexpr double Any = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The hardware range that the write chooses for the input type, the
// connection, the linearization and the range, with the curve codes it sets.
class TestRangeChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> ui;

private slots:
    // Qt Test runs init() and cleanup() around each data row, so no row inherits the window of
    // another. A failed QVERIFY here keeps the test function from running.
    void init()
    {
        ui = std::make_unique<MainWindowFixture>();
        QVERIFY(ui->ready());
    }
    void cleanup() { ui.reset(); }

    // Values are streamed by position and type, so each row must follow the order of the columns.
    // An int in a double column stops the run, hence 200.0 and 0.0.
    void choice_data()
    {
        QTest::addColumn<RangeSetup>("s");
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("curve");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("maxInput");
        QTest::addColumn<double>("tolerance");

        // Rows chain on a copy of this base, so a changed connection or range stays in its own
        // row. The curve gives 390.26225 at 850, and that is the input the range has to hold.
        const RangeSetup pt100 = setup("Pt100/3850", "interní").range(0, 850);
        QTest::newRow("Pt100 0..850 four wires") << RangeSetup(pt100).wires(FourWires) << 9 << 9 << 2 << 390.26225 << 1e-9;
        QTest::newRow("Pt100 0..850 three wires") << RangeSetup(pt100).wires(ThreeWires) << 9 << 9 << 6 << 390.26225 << 1e-9;
        // Two wires, and below also a missing connection text, expect the code of three wires.
        // Four wires give a code lower by 4 in the Pt and reostat rows, here 2 instead of 6.
        QTest::newRow("Pt100 0..850 two wires") << RangeSetup(pt100).wires(TwoWires) << 9 << 9 << 6 << 390.26225 << 1e-9;
        // The larger end decides, whichever field holds it.
        QTest::newRow("Pt100 850..0 reversed") << RangeSetup(pt100).wires(FourWires).range(850, 0) << 9 << 9 << 2
                                               << 390.26225 << 1e-9;
        QTest::newRow("Pt100 no connection text") << RangeSetup(pt100) << 9 << 9 << 6 << 390.26225 << 1e-9;
        const RangeSetup pt1000 = setup("Pt1000/3850", "nelinearizováno");
        QTest::newRow("Pt1000 0..850 four wires") << RangeSetup(pt1000).range(0, 850).wires(FourWires) << 10 << 10
                                                  << 4 << 3902.6225 << 1e-9;
        QTest::newRow("Pt1000 0..850 three wires") << RangeSetup(pt1000).range(0, 850).wires(ThreeWires) << 10 << 10
                                                   << 8 << 3902.6225 << 1e-9;
        QTest::newRow("Pt1000 0..100 four wires") << RangeSetup(pt1000).range(0, 100).wires(FourWires) << 10 << 10
                                                  << 3 << 1385.0 << 1e-9;
        QTest::newRow("Pt1000 0..100 three wires") << RangeSetup(pt1000).range(0, 100).wires(ThreeWires) << 10 << 10
                                                   << 7 << 1385.0 << 1e-9;
        // line(a, b) acts as a points table y = a * x + b, so the largest input is 1 * 150 + 100 =
        // 250. The table changes the curve code to 14, while the sensor code still follows the
        // input type.
        QTest::newRow("Ni100 points table") << setup("Ni100/6180", "ze souboru").range(0, 150).line(1, 100)
                                                   .wires(ThreeWires)
                                            << 11 << 14 << 6 << 250.0 << 0.0;

        const RangeSetup reostat = setup("reostat", "nelinearizováno").range(0, 200);
        QTest::newRow("reostat 200 four wires") << RangeSetup(reostat).wires(FourWires) << 16 << 16 << 1 << 200.0 << 0.0;
        QTest::newRow("reostat 200 three wires") << RangeSetup(reostat).wires(ThreeWires) << 16 << 16 << 5 << 200.0 << 0.0;
        // An excess of 0.001 already leaves the last range, and MaxVstup is set even though no
        // range is found.
        QTest::newRow("reostat just above 4000") << RangeSetup(reostat).range(0, 4000.001L) << 16 << 16 << NoRange
                                                 << 4000.001 << 1e-9;
        // The input is the table's value at the larger range end, -2 * 100 + 500 = 300, not the
        // 500 it gives at 0.
        QTest::newRow("reostat falling points table")
            << setup("reostat", "ze souboru").range(0, 100).line(-2, 500).wires(ThreeWires) << 16 << 14 << 6 << 300.0
            << 0.0;

        // Here the connection shifts the code by 8 instead of 4: 10 against 18 with a table, 9
        // against 17 without.
        const RangeSetup pot = setup("potenciometr", "ze souboru").range(0, 100).line(2, 10);
        QTest::newRow("potenciometr points table four wires") << RangeSetup(pot).wires(FourWires) << 16 << 14 << 10
                                                              << 210.0 << 0.0;
        QTest::newRow("potenciometr points table three wires") << RangeSetup(pot).wires(ThreeWires) << 16 << 14 << 18
                                                               << 210.0 << 0.0;
        const RangeSetup potPlain = setup("potenciometr", "nelinearizováno").range(0, 100);
        QTest::newRow("potenciometr four wires") << RangeSetup(potPlain).wires(FourWires) << 16 << 16 << 9 << 100.0 << 0.0;
        QTest::newRow("potenciometr three wires") << RangeSetup(potPlain).wires(ThreeWires) << 16 << 16 << 17 << 100.0
                                                  << 0.0;

        // maximum() is compared instead of the range: 0..10 stays the same while the code moves
        // from 41 to 44. 4000 still fits.
        const RangeSetup difR = setup("rozdíl dvou rezistorů", "nelinearizováno").range(0, 10);
        QTest::newRow("resistor difference 150") << RangeSetup(difR).maximum(150) << 16 << 16 << 41 << 150.0 << 0.0;
        QTest::newRow("resistor difference 4000") << RangeSetup(difR).maximum(4000) << 16 << 16 << 44 << 4000.0 << 0.0;
        QTest::newRow("resistor difference 4000.5") << RangeSetup(difR).maximum(4000.5L) << 16 << 16 << NoRange
                                                    << 4000.5 << 0.0;

        const RangeSetup k = setup("termočlánek K", "interní");
        QTest::newRow("K 0..1000") << RangeSetup(k).range(0, 1000) << 1 << 1 << 31 << 0.041276 << 1e-5;
        // The larger end is -50 and its voltage keeps its sign, unlike the voltage inputs below,
        // which go by magnitude.
        QTest::newRow("K below zero") << RangeSetup(k).range(-100, -50) << 1 << 1 << 29 << -0.001889 << 1e-5;
        QTest::newRow("N points table") << setup("termočlánek N", "ze souboru").range(0, 500).line(1e-4L, 0) << 0 << 14
                                        << 31 << 0.05 << 1e-12;
        QTest::newRow("B unlinearized") << setup("termočlánek B", "nelinearizováno").range(600, 1700) << 7 << 7 << 29
                                        << 0.012426 << 2e-5;

        const RangeSetup u = setup("napětí", "nelinearizováno");
        // The end farther from zero counts, without its sign: 0.5 fits under the step 0.512, which
        // has code 27.
        QTest::newRow("voltage -0.5..0.3") << RangeSetup(u).range(-0.5L, 0.3L) << 16 << 16 << 27 << 0.5 << 0.0;
        QTest::newRow("voltage 0..1.024") << RangeSetup(u).range(0, 1.024L) << 16 << 16 << 28 << 1.024 << 1e-15;
        QTest::newRow("voltage 0..1.1") << RangeSetup(u).range(0, 1.1L) << 16 << 16 << NoRange << 1.1 << 1e-15;
        // The ratio divides the range before the comparison: 2.048 / 2 = 1.024 just fits code 28.
        QTest::newRow("voltage divided 0..2.048") << RangeSetup(u).range(0, 2.048L).dividerRatio(2) << 16 << 16 << 28
                                                  << 1.024 << 1e-15;
        QTest::newRow("voltage divided 0..0.03") << RangeSetup(u).range(0, 0.03L).dividerRatio(2) << 16 << 16 << 22
                                                 << 0.015 << 1e-15;
        // The table is applied to both ends before their magnitudes are compared: -50 gives -0.5
        // and 20 gives 0.2, so the begin decides.
        QTest::newRow("voltage points table, begin larger")
            << setup("napětí", "ze souboru").range(-50, 20).line(0.01L, 0) << 16 << 14 << 27 << 0.5 << 1e-7;
        // Through a points table the begin is compared as a single, which lies
        // just above the step 1.024 V; the end is compared as it is.
        QTest::newRow("voltage points table, end at 1.024")
            << setup("napětí", "ze souboru").range(0, 1.024L).line(1, 0) << 16 << 14 << 28 << 1.024 << 1e-15;
        QTest::newRow("voltage points table, begin at 1.024")
            << setup("napětí", "ze souboru").range(1.024L, 0).line(1, 0) << 16 << 14 << NoRange
            << double(1.024f) << 0.0;
        // A ratio of 0 makes 1 / 0 infinite and, in the next row, 0 / 0 a NaN. Ordered comparisons
        // with a NaN are false, so a check written as "over the limit" would let the second one
        // through.
        QTest::newRow("voltage without divider ratio") << RangeSetup(u).range(0, 1).dividerRatio(0) << 16 << 16
                                                       << NoRange << Any << 0.0;
        QTest::newRow("voltage 0..0 without divider ratio") << RangeSetup(u).range(0, 0).dividerRatio(0) << 16 << 16
                                                            << NoRange << Any << 0.0;

        // The input is the voltage on the sensing resistor: 20 mA * 5 ohm = 0.1 V. Currents have
        // limits of their own, since 0.1 V takes code 28 here while a plain voltage reaches it
        // only above 0.512 V.
        const RangeSetup i = setup("proud", "nelinearizováno").range(4, 20);
        QTest::newRow("current 4..20 mA, 5 ohm") << RangeSetup(i).sensingResistor(5) << 16 << 16 << 28 << 0.1 << 1e-15;
        QTest::newRow("current 4..20 mA, 10 ohm") << RangeSetup(i).sensingResistor(10) << 16 << 16 << NoRange << 0.2
                                                  << 1e-15;
        QTest::newRow("current -20..4 mA, 0.5 ohm") << RangeSetup(i).range(-20, 4).sensingResistor(0.5L) << 16 << 16
                                                    << 25 << 0.01 << 1e-15;
        // The table yields mA and the resistor is applied afterwards: 0.5 * 20 = 10 mA, times 5
        // ohm = 0.05 V.
        QTest::newRow("current points table") << setup("proud", "ze souboru").range(4, 20).sensingResistor(5).line(0.5L, 0)
                                              << 16 << 14 << 27 << 0.05 << 1e-15;

        QTest::newRow("voltage difference") << setup("rozdíl dvou napětí", "nelinearizováno").maximum(0.1L) << 16 << 16
                                            << 48 << 0.1 << 1e-15;
        // A points table does not change the curve code of this input: it stays 16 instead of 14.
        QTest::newRow("voltage difference, points table")
            << setup("rozdíl dvou napětí", "ze souboru").maximum(0.01L) << 16 << 16 << 45 << 0.01 << 1e-15;
        QTest::newRow("voltage difference 0.2") << setup("rozdíl dvou napětí", "nelinearizováno").maximum(0.2L) << 16
                                                << 16 << NoRange << 0.2 << 1e-15;
        QTest::newRow("current difference") << setup("rozdíl dvou proudů", "nelinearizováno").maximum(20).sensingResistor(5)
                                            << 16 << 16 << 48 << 0.1 << 1e-15;
        // The sign is dropped: -6 mA * 5 ohm counts as 0.03 V.
        QTest::newRow("current difference, negative maximum")
            << setup("rozdíl dvou proudů", "nelinearizováno").maximum(-6).sensingResistor(5) << 16 << 16 << 46 << 0.03
            << 1e-15;

        // Each special input has one fixed code, 49, 50 or 51. The range is not held against a
        // limit, so even 1e6 is accepted, and MaxVstup is expected to be 0.
        QTest::newRow("0..10 V special") << setup("0...10 V-spec. vstup U/I", "nelinearizováno").range(0, 1e6L) << 16
                                         << 16 << 49 << 0.0 << 0.0;
        QTest::newRow("0..20 mA special") << setup("0...20 mA-spec. vstup U/I", "nelinearizováno").range(-5, 5) << 16
                                          << 16 << 50 << 0.0 << 0.0;
        QTest::newRow("4..20 mA special, points table") << setup("4...20 mA-spec. vstup U/I", "ze souboru") << 16 << 14
                                                        << 51 << 0.0 << 0.0;
    }

    void choice()
    {
        QFETCH(RangeSetup, s);
        QFETCH(int, sensor);
        QFETCH(int, curve);
        QFETCH(int, code);
        QFETCH(double, maxInput);
        QFETCH(double, tolerance);
        s.apply();
        // RozsahNalezen starts at 1 so that a miss has to clear it. No row expects the code 99, so
        // finding it afterwards proves that a miss left KodRozsahu alone.
        RozsahNalezen = 1;
        KodRozsahu = 99;

        VolbaHwRozsahu();

        QCOMPARE(int(KodCidla), sensor);
        QCOMPARE(int(KodKrivky), curve);
        QCOMPARE(int(RozsahNalezen), code == NoRange ? 0 : 1);
        QCOMPARE(int(KodRozsahu), code == NoRange ? 99 : code);
        QCOMPARE(int(KombinaceNeplatna), 0);
        if (!std::isnan(maxInput))
            QVERIFY2(std::fabs(double(MaxVstup) - maxInput) <= tolerance, qPrintable(QString::number(double(MaxVstup), 'g', 17)));
        else
            QVERIFY(!std::isfinite(MaxVstup));
        // A miss is silent: NoRange rows expect no message box either, unlike a refused
        // combination.
        QVERIFY(ui->boxes.entries.isEmpty());
    }

    // Voltage limits are the extended values nearest to the decimal steps:
    // an end typed as the step itself fits it.
    void voltageStepsExact_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("code");
        const char *steps[] = {"0.016", "0.032", "0.064", "0.128", "0.256", "0.512", "1.024"};
        for (int k = 0; k < 7; ++k)
            QTest::newRow(steps[k]) << QString::fromLatin1(steps[k]) << 22 + k;
    }

    void voltageStepsExact()
    {
        QFETCH(QString, end);
        QFETCH(int, code);
        Extended value = 0;
        // The text is parsed straight into Extended. A detour through double could land just above
        // the step and move the value to the next code.
        QVERIFY(rtl::TryParseDotNumber(end, value));
        setup("napětí", "nelinearizováno").range(0, value).apply();
        VolbaHwRozsahu();
        QCOMPARE(int(RozsahNalezen), 1);
        QCOMPARE(int(KodRozsahu), code);
    }

    // Combinations without a rule: the write is refused with a message of its
    // own and no code changes.
    void refused_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("linearization");
        QTest::addColumn<QString>("message");
        const QString linearization = QString::fromUtf8(ZpravaLinearizaceNelze);
        const QString input = QString::fromUtf8(ZpravaNeznamyVstup);
        QTest::newRow("voltage internal") << "napětí" << "interní" << linearization;
        QTest::newRow("current internal") << "proud" << "interní" << linearization;
        QTest::newRow("special internal") << "0...20 mA-spec. vstup U/I" << "interní" << linearization;
        QTest::newRow("Pt100 empty linearization") << "Pt100/3850" << "" << linearization;
        QTest::newRow("reostat square root") << "reostat" << "druhá odmocnina" << linearization;
        // Both linearizations are accepted for other inputs, so here the input type alone causes
        // the refusal.
        QTest::newRow("Ni1000/5000") << "Ni1000/5000" << "interní" << input;
        QTest::newRow("no input type") << "" << "nelinearizováno" << input;
    }

    void refused()
    {
        QFETCH(QString, input);
        QFETCH(QString, linearization);
        QFETCH(QString, message);
        RangeSetup s = setup("", "");
        s.input = input;
        s.linearization = linearization;
        // 0..1 would find a range as a plain voltage, so the range is not what gets the voltage
        // row refused.
        s.range(0, 1).apply();
        RozsahNalezen = 1;
        KodCidla = KodKrivky = KodRozsahu = 99;

        VolbaHwRozsahu();

        QCOMPARE(int(RozsahNalezen), 0);
        QCOMPARE(int(KombinaceNeplatna), 1);
        QCOMPARE(int(KodCidla), 99);
        QCOMPARE(int(KodKrivky), 99);
        QCOMPARE(int(KodRozsahu), 99);
        QCOMPARE(ui->boxes.messages(), QStringList{message});
    }

    // A refusal does not outlive the next choice.
    void refusalCleared()
    {
        // This call leaves KombinaceNeplatna at 1. The flag is global, so the second call has to
        // clear it itself and set RozsahNalezen again.
        setup("napětí", "interní").range(0, 1).apply();
        VolbaHwRozsahu();
        setup("napětí", "nelinearizováno").range(0, 1).apply();
        VolbaHwRozsahu();
        QCOMPARE(int(KombinaceNeplatna), 0);
        QCOMPARE(int(RozsahNalezen), 1);
    }
};

QTEST_MAIN(TestRangeChoice)
#include "tst_range_choice.moc"
