/*
 * Checks the two-way lookups between display texts and byte codes, and the choice of a range code
 * from an input maximum. Most tests come as a pair: the _data slot fills a table, and Qt Test runs
 * the slot of the same name once per row, fetching the columns by name. The text tables are looked
 * up in both directions, so a changed spelling or code fails at its own row. The remaining tests
 * cover unknown input, which some lookups answer with 0 and others with an empty optional, and
 * lookups whose two directions are not mirror images.
 */
#include <QtTest>

#include "shared/CodeTables.h"

using namespace codes;

namespace {

struct TextCode {
    const char *text;
    int code;
};

// Adds one row per pair; the row name is the text (or the code for an empty text).
void addRows(std::initializer_list<TextCode> rows)
{
    // Columns must exist before the first newRow, and their names and types must match the QFETCH
    // lines of the tests that use these rows.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    for (const TextCode &r : rows) {
        // The first character is the terminator only for an empty text. The local array owns the
        // bytes behind constData(), so it has to live until newRow returns.
        const QByteArray name = *r.text ? QByteArray(r.text) : QByteArray::number(r.code);
        QTest::newRow(name.constData()) << QString::fromUtf8(r.text) << r.code;
    }
}

} // namespace

class CodeTablesTest : public QObject {
    Q_OBJECT
private slots:
    void inputTypes_data();
    void inputTypes();
    void inputTypeOutsideTheTable();
    void faultCurrent();
    void connection_data();
    void connection();
    void linearization();
    void units_data();
    void units();
    void baudRates_data();
    void baudRates();
    void parities_data();
    void parities();
    void unknownCodesAndTexts();
    void sensorCurves_data();
    void sensorCurves();
    void rangeCodes_data();
    void rangeCodes();
};

void CodeTablesTest::inputTypes_data()
{
    // The codes run from 1 to 25 with a gap at 7, which inputTypeOutsideTheTable expects to have
    // no text.
    addRows({
        {"Pt100/3850", 1}, {"Pt1000/3850", 2}, {"Ni100/6180", 3}, {"Ni1000/6180", 4},
        {"reostat", 5}, {"potenciometr", 6}, {"termočlánek B", 8}, {"termočlánek E", 9},
        {"termočlánek J", 10}, {"termočlánek K", 11}, {"termočlánek L", 12},
        {"termočlánek N", 13}, {"termočlánek R", 14}, {"termočlánek S", 15},
        {"termočlánek T", 16}, {"napětí", 17}, {"proud", 18}, {"rozdíl dvou rezistorů", 19},
        {"rozdíl dvou napětí", 20}, {"rozdíl dvou proudů", 21},
        {"0...10 V-spec. vstup U/I", 22}, {"0...20 mA-spec. vstup U/I", 23},
        {"4...20 mA-spec. vstup U/I", 24}, {"Ni1000/5000", 25},
    });
}

void CodeTablesTest::inputTypes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    // The casts and the optional wrapper give both sides of each QCOMPARE the same type.
    QCOMPARE(int(inputTypeCode(text)), code);
    QCOMPARE(inputTypeText(static_cast<Byte>(code)), std::optional<QString>(text));
}

void CodeTablesTest::inputTypeOutsideTheTable()
{
    // Both neighbours of 1 to 25, the gap at 7 and the largest byte. The message names the failing
    // code, since a loop has no row name to report.
    for (int code : {0, 7, 26, 255})
        QVERIFY2(!inputTypeText(static_cast<Byte>(code)), qPrintable(QString::number(code)));
    // Matching is exact: a bare prefix, missing accents, a trailing space or another letter case
    // gives 0, which is free to mean unknown because no row uses it.
    for (const char *text : {"", "termočlánek", "termoclanek K", "Pt100/3850 ", "PT100/3850"})
        QCOMPARE(int(inputTypeCode(QString::fromUtf8(text))), 0);
}

void CodeTablesTest::faultCurrent()
{
    const QString nad = QStringLiteral("nadproud");
    const QString pod = QStringLiteral("podproud");
    const QString vyr = QString::fromUtf8("vyřazen");
    QCOMPARE(int(faultCurrentHeaderCode(nad)), 1);
    QCOMPARE(faultCurrentByteCode(nad), std::optional<Byte>(1));
    QCOMPARE(int(faultCurrentHeaderCode(pod)), 2);
    QCOMPARE(faultCurrentByteCode(pod), std::optional<Byte>(2));
    // The two encodings part here: this text is 3 in the header but 0 as a byte code. Since 0 is a
    // valid byte code, faultCurrentByteCode needs an empty optional for unknown texts, while the
    // header lookup can return 0.
    QCOMPARE(int(faultCurrentHeaderCode(vyr)), 3);
    QCOMPARE(faultCurrentByteCode(vyr), std::optional<Byte>(0));
    for (const QString &other : {QString(), QStringLiteral("vyrazen"), QStringLiteral("Nadproud")}) {
        QCOMPARE(int(faultCurrentHeaderCode(other)), 0);
        QVERIFY(!faultCurrentByteCode(other));
    }
    // The read shows the header byte.
    QCOMPARE(faultCurrentText(1), std::optional<QString>(nad));
    QCOMPARE(faultCurrentText(2), std::optional<QString>(pod));
    QCOMPARE(faultCurrentText(3), std::optional<QString>(vyr));
    QVERIFY(!faultCurrentText(0));
    QVERIFY(!faultCurrentText(4));
}

void CodeTablesTest::connection_data()
{
    // The code is the number of wires that the text names.
    addRows({{"dvouvodičově", 2}, {"třívodičově", 3}, {"čtyřvodičově", 4}});
}

void CodeTablesTest::connection()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(int(connectionCode(text)), code);
    QCOMPARE(connectionText(static_cast<Byte>(code)), std::optional<QString>(text));
}

void CodeTablesTest::linearization()
{
    const QString nelin = QString::fromUtf8("nelinearizováno");
    const QString interni = QString::fromUtf8("interní");
    const QString odmoc = QString::fromUtf8("druhá odmocnina");
    const QString soubor = QStringLiteral("ze souboru");
    QCOMPARE(linearizationCode(nelin), std::optional<Byte>(0));
    QCOMPARE(linearizationCode(interni), std::optional<Byte>(1));
    QCOMPARE(linearizationCode(soubor), std::optional<Byte>(4));
    // This text can be shown, from code 3 below, but has no code of its own in the other
    // direction.
    QVERIFY(!linearizationCode(odmoc));
    QVERIFY(!linearizationCode(QString()));

    QCOMPARE(linearizationText(0), std::optional<QString>(nelin));
    QCOMPARE(linearizationText(1), std::optional<QString>(interni));
    // Codes 1 and 2 share one text, and that text maps back to 1, so a 2 does not survive a round
    // trip through the text.
    QCOMPARE(linearizationText(2), std::optional<QString>(interni));
    QCOMPARE(linearizationText(3), std::optional<QString>(odmoc));
    QCOMPARE(linearizationText(4), std::optional<QString>(soubor));
    QVERIFY(!linearizationText(5));
    QVERIFY(!linearizationText(255));
}

void CodeTablesTest::units_data()
{
    // The empty text is a valid unit with its own code, so unitCode must return a filled optional
    // for it.
    addRows({{"°C", UnitDegreesC}, {"Ohm", UnitOhm}, {"mA", UnitMilliampere},
             {"%", UnitPercent}, {"V", UnitVolt}, {"", UnitNone}});
}

void CodeTablesTest::units()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(unitCode(text), std::optional<Byte>(static_cast<Byte>(code)));
    QCOMPARE(unitText(static_cast<Byte>(code)), std::optional<QString>(text));
}

void CodeTablesTest::baudRates_data()
{
    // Each code doubles the rate of the one before: 1200 * 2^(code - 3), so code 6 gives 1200 * 8
    // = 9600.
    addRows({{"1200 Bd", 3}, {"2400 Bd", 4}, {"4800 Bd", 5}, {"9600 Bd", 6}, {"19200 Bd", 7}});
}

void CodeTablesTest::baudRates()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(baudRateCode(text), std::optional<Byte>(static_cast<Byte>(code)));
    QCOMPARE(baudRateText(static_cast<Byte>(code)), std::optional<QString>(text));
}

void CodeTablesTest::parities_data()
{
    addRows({{"bez parity", 0}, {"lichá", 1}, {"sudá", 2}});
}

void CodeTablesTest::parities()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(parityCode(text), std::optional<Byte>(static_cast<Byte>(code)));
    QCOMPARE(parityText(static_cast<Byte>(code)), std::optional<QString>(text));
}

void CodeTablesTest::unknownCodesAndTexts()
{
    // connectionCode reports an unknown text as 0, whereas the other text lookups in this test
    // return an empty optional.
    QCOMPARE(int(connectionCode(QString())), 0);
    QCOMPARE(int(connectionCode(QStringLiteral("ctyrvodicove"))), 0);
    for (int code : {0, 1, 5, 255})
        QVERIFY(!connectionText(static_cast<Byte>(code)));
    for (int code : {0, 33, 250, 252})
        QVERIFY(!unitText(static_cast<Byte>(code)));
    QVERIFY(!unitCode(QStringLiteral("C")));
    QVERIFY(!unitCode(QStringLiteral("ohm")));
    for (int code : {0, 2, 8, 9})
        QVERIFY(!baudRateText(static_cast<Byte>(code)));
    // The " Bd" suffix is part of the text, so the bare number is not found.
    QVERIFY(!baudRateCode(QStringLiteral("9600")));
    QVERIFY(!parityText(3));
    QVERIFY(!parityCode(QStringLiteral("licha")));
    // Both texts are valid input types, with codes 5 and 17, but have no sensor curve.
    QVERIFY(!sensorCurveCode(QStringLiteral("reostat")));
    QVERIFY(!sensorCurveCode(QString::fromUtf8("napětí")));
    // Having a named curve constant is not enough: these four belong to no sensor, so they must
    // give no input text.
    for (int none : {int(curve::SplineFile), int(curve::PointsTableLine), int(curve::SquareRoot),
                     int(curve::Identity), 17, 19, 255})
        QVERIFY(!sensorCurveInput(static_cast<Byte>(none)));
}

void CodeTablesTest::sensorCurves_data()
{
    // Nine thermocouples and five resistance sensors, spelled as in inputTypes_data. Each curve
    // must lead back to its own text.
    addRows({
        {"termočlánek N", curve::ThermocoupleN}, {"termočlánek K", curve::ThermocoupleK},
        {"termočlánek T", curve::ThermocoupleT}, {"termočlánek J", curve::ThermocoupleJ},
        {"termočlánek E", curve::ThermocoupleE}, {"termočlánek R", curve::ThermocoupleR},
        {"termočlánek S", curve::ThermocoupleS}, {"termočlánek B", curve::ThermocoupleB},
        {"termočlánek L", curve::ThermocoupleL}, {"Pt100/3850", curve::Pt100},
        {"Pt1000/3850", curve::Pt1000}, {"Ni100/6180", curve::Ni100},
        {"Ni1000/6180", curve::Ni1000}, {"Ni1000/5000", curve::Ni1000_5000},
    });
}

void CodeTablesTest::sensorCurves()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(sensorCurveCode(text), std::optional<Byte>(static_cast<Byte>(code)));
    QCOMPARE(sensorCurveInput(static_cast<Byte>(code)), std::optional<QString>(text));
}

void CodeTablesTest::rangeCodes_data()
{
    // The enum travels as an int column and is cast back in rangeCodes. An expected code of -1
    // means that no range fits.
    QTest::addColumn<int>("family");
    QTest::addColumn<Extended>("maxInput");
    QTest::addColumn<int>("code");
    const auto row = [](const char *name, RangeFamily f, Extended v, int code) {
        QTest::newRow(name) << int(f) << v << code;
    };
    row("RTD 4 wires 0", RangeFamily::ResistiveFourWire, 0, 1);
    // Upper limits are inclusive: 200 keeps code 1, while in the next family 200.0001 already gets
    // 6.
    row("RTD 4 wires 200 exactly", RangeFamily::ResistiveFourWire, 200, 1);
    row("RTD 4 wires 390.26", RangeFamily::ResistiveFourWire, 390.26L, 2);
    row("RTD 4 wires 4000", RangeFamily::ResistiveFourWire, 4000, 4);
    row("RTD 4 wires over", RangeFamily::ResistiveFourWire, 4000.5L, -1);
    row("RTD other 200.0001", RangeFamily::ResistiveOther, 200.0001L, 6);
    row("RTD other 3902.6", RangeFamily::ResistiveOther, 3902.6L, 8);
    row("pot 4 wires 1500", RangeFamily::PotentiometerFourWire, 1500, 11);
    row("pot other 100", RangeFamily::PotentiometerOther, 100, 17);
    row("pot other 4000", RangeFamily::PotentiometerOther, 4000, 20);
    row("difference R 4000", RangeFamily::ResistanceDifference, 4000, 44);
    row("difference R over", RangeFamily::ResistanceDifference, 4000.5L, -1);
    row("TC 0.0413", RangeFamily::Thermocouple, 0.0413L, 31);
    // A negative maximum still gets a range instead of -1.
    row("TC negative", RangeFamily::Thermocouple, -0.005L, 29);
    row("TC over", RangeFamily::Thermocouple, 0.2L, -1);
    row("voltage 0.5", RangeFamily::Voltage, 0.5L, 27);
    row("voltage 1.024 exactly", RangeFamily::Voltage, 1.024L, 28);
    row("voltage 1.1", RangeFamily::Voltage, 1.1L, -1);
    // Families share codes: 28 is also the answer for 1.024 in the voltage family, so a code tells
    // the range only together with its family.
    row("current 0.1", RangeFamily::Current, 0.1L, 28);
    row("current 0.016", RangeFamily::Current, 0.016L, 25);
    row("current 0.2", RangeFamily::Current, 0.2L, -1);
    row("difference U 0.02", RangeFamily::Difference, 0.02L, 46);
    // Every ordered comparison with NaN is false, so the result depends on how the limit test is
    // written; this row fixes it as no range.
    row("NaN finds no range", RangeFamily::Voltage, std::numeric_limits<Extended>::quiet_NaN(), -1);
    row("infinity finds no range", RangeFamily::ResistiveOther,
        std::numeric_limits<Extended>::infinity(), -1);
}

void CodeTablesTest::rangeCodes()
{
    QFETCH(int, family);
    QFETCH(Extended, maxInput);
    QFETCH(int, code);
    const std::optional<Byte> found = rangeCodeFor(static_cast<RangeFamily>(family), maxInput);
    // No byte equals -1, so it can stand for the empty optional in an int column.
    QCOMPARE(found ? int(*found) : -1, code);
}

// Runs without an application object, so tests added here must not need widgets or an event loop.
// The moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(CodeTablesTest)
#include "tst_code_tables.moc"
