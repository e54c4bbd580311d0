/*
 * Checks the conversion of numbers to text and back for Extended and int values, down to the last
 * digit and at the ends of the range. The global locale table makes Qt repeat each test for each
 * locale, and init applies the current one before every row. General-format and parsing tests
 * write their texts with a point and pass them through regional(), while fixed-point texts are
 * compared as they stand because they keep the point under each locale. The edge rows and the
 * recorded table share compareText, and the table's values are rebuilt from their bit patterns.
 */
#include <QLocale>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "support/SeparatorLocales.h"

// Lets the test tables hold Extended values, which QTest stores through Qt's metatype system.
Q_DECLARE_METATYPE(Extended)

// Number texts under both decimal separators the program meets.
class TestNumbers : public QObject {
    Q_OBJECT

    static QString regional(QString text)
    {
        // Replaces every point, so "1.2.3" becomes "1,2,3" under a comma locale and still has two
        // separators. The parameter is a copy, so the caller's text stays as it was.
        return text.replace(QLatin1Char('.'), rtl::DecimalSeparator());
    }

    // "G15": general format with 15 significant digits; "F5.3": fixed-point,
    // width 5, 3 decimals. The expected text is written with '.'.
    static void compareText(Extended value, const QString &format, const QString &expected)
    {
        // A format that does not start with G is taken as fixed-point, so a table must not use
        // other letters.
        if (format.startsWith(QLatin1Char('G'))) {
            QCOMPARE(rtl::FloatToStrG(value, format.mid(1).toInt()), regional(expected));
        } else {
            // "F5.3" gives the parts "5" and "3"; both must be present, so a format without
            // decimals is written "F1.0".
            const QStringList widthAndDecimals = format.mid(1).split(QLatin1Char('.'));
            QCOMPARE(rtl::FloatToStrFixed(value, widthAndDecimals[0].toInt(), widthAndDecimals[1].toInt()), expected);
        }
    }

    // The ten bytes of the 80-bit format, as "sign and exponent:mantissa" in hex.
    static Extended fromPattern(const QString &pattern)
    {
        // For example "3FFF:8000000000000000" is 1.0: the sign bit is 0, the exponent equals the
        // bias 16383, and the mantissa has just its explicit leading one.
        const QStringList parts = pattern.split(QLatin1Char(':'));
        const quint64 mantissa = parts[1].toULongLong(nullptr, 16);
        const quint16 signAndExponent = static_cast<quint16>(parts[0].toUInt(nullptr, 16));
        // The type can take more room in memory than its ten bytes of data; the zeros fill that
        // padding.
        unsigned char bytes[sizeof(Extended)] = {};
        // Mantissa first, then sign and exponent at offset 8: the order in memory on a
        // little-endian x86 machine.
        std::memcpy(bytes, &mantissa, 8);
        std::memcpy(bytes + 8, &signAndExponent, 2);
        Extended value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private slots:
    // Qt reads this table once, before the tests, and runs each test function again for each row.
    void initTestCase_data() { addSeparatorLocales(); }
    void init() { applySeparatorLocale(); }
    void cleanupTestCase() { restoreLocale(); }

    void separatorFollowsLocale()
    {
        QFETCH_GLOBAL(QString, locale);
        QCOMPARE(rtl::DecimalSeparator(), locale == QLatin1String("cs_CZ") ? QLatin1Char(',') : QLatin1Char('.'));
    }

    void generalFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("20.5") << 20.5 << 5 << "20.5";
        QTest::newRow("23.456789") << 23.456789 << 5 << "23.457";
        QTest::newRow("0.00012345") << 0.00012345 << 5 << "0.00012345";
        // Digits count from the first one that is not zero: 1, 2, 3, 4, 5 and a following 6 round
        // to 12346.
        QTest::newRow("0.000123456") << 0.000123456 << 5 << "0.00012346";
        // Six digits stand before the point and five are allowed, so the text changes to the
        // exponent form.
        QTest::newRow("123456.7") << 123456.7 << 5 << "1.2346E5";
        // The form is chosen after rounding: 99999.6 becomes 100000 with five digits, which has
        // six places and is written 1E5.
        QTest::newRow("99999.6") << 99999.6 << 5 << "1E5";
        QTest::newRow("0.0000123") << 0.0000123 << 5 << "1.23E-5";
        QTest::newRow("zero") << 0.0 << 15 << "0";
        QTest::newRow("negative") << -50.0 << 15 << "-50";
        QTest::newRow("0.1 full") << 0.1 << 15 << "0.1";
        QTest::newRow("large plain") << 123456789012345.0 << 15 << "123456789012345";
        // 10^15 has 16 digits before the point, one more than allowed; the 15-digit number above
        // still fits.
        QTest::newRow("at 10^15") << 1e15 << 15 << "1E15";
        QTest::newRow("0.0001") << 0.0001 << 15 << "0.0001";
        // 0.0001 is the last power of ten written plainly; smaller values take the exponent form
        // even when they are short.
        QTest::newRow("below 0.0001") << 0.00009 << 15 << "9E-5";
        QTest::newRow("-2.5E-7") << -2.5e-7 << 15 << "-2.5E-7";
        QTest::newRow("1e300") << 1e300 << 15 << "1E300";
        QTest::newRow("12.5") << 12.5 << 15 << "12.5";
        QTest::newRow("100") << 100.0 << 15 << "100";
    }
    void generalFormat()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(rtl::FloatToStrG(value, digits), regional(expected));
    }

    void generalFormatOfExtendedValues()
    {
        // A single 0.1 widened shows its rounding error with 15 digits.
        QCOMPARE(rtl::FloatToStrG(static_cast<Extended>(0.1f)), regional(QStringLiteral("0.100000001490116")));
        // Called without a digit count, which means 15 digits.
        QCOMPARE(rtl::FloatToStrG(1.0L / 3.0L), regional(QStringLiteral("0.333333333333333")));
        QCOMPARE(rtl::FloatToStrG(2.0L / 3.0L), regional(QStringLiteral("0.666666666666667")));
        // This value is far beyond the range of double, so a conversion that went through double
        // would give infinity.
        QCOMPARE(rtl::FloatToStrG(std::numeric_limits<Extended>::max(), 5), regional(QStringLiteral("1.1897E4932")));
    }

    // The ends of the format: the extremes of the range, exact halfway points
    // of the rounding, carries into a new digit, values just below a power of
    // ten and just below a halfway point.
    void exactTextsAtTheEdges_data()
    {
        using Limits = std::numeric_limits<Extended>;
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("largest") << Limits::max() << "G15" << "1.18973149535723E4932";
        QTest::newRow("largest, 18 digits") << Limits::max() << "G18" << "1.18973149535723177E4932";
        QTest::newRow("largest negative") << -Limits::max() << "G5" << "-1.1897E4932";
        QTest::newRow("smallest normal") << Limits::min() << "G18" << "3.36210314311209351E-4932";
        // One smallest subnormal below the smallest normal value. The gap of about 3.6E-4951 is
        // less than one unit of the 18th digit, 1E-4949, so both have the same text.
        QTest::newRow("largest subnormal") << Limits::min() - Limits::denorm_min() << "G18"
                                           << "3.36210314311209351E-4932";
        // The 18th digit is a zero, and the general format drops trailing zeros, which leaves 17
        // digits.
        QTest::newRow("smallest subnormal") << Limits::denorm_min() << "G18" << "3.6451995318824746E-4951";
        QTest::newRow("smallest subnormal, fixed") << Limits::denorm_min() << "F3.3" << "0.000";
        // When each digit shown is zero the minus sign goes too, so a tiny negative value does not
        // read "-0.000".
        QTest::newRow("smallest negative subnormal, fixed") << -Limits::denorm_min() << "F5.3" << "0.000";
        QTest::newRow("1e4000") << 1e4000L << "G15" << "1E4000";
        QTest::newRow("-1e-4000") << -1e-4000L << "G15" << "-1E-4000";
        QTest::newRow("1e-4000, fixed") << 1e-4000L << "F0.1" << "0.0";
        // The value is 1000 - 2^-54. Its first 19 digits are nines, so rounding to 18 carries all
        // the way up to 1000.
        QTest::newRow("just below 1000, 18 digits") << std::nextafter(1000.0L, 0.0L) << "G18" << "1000";
        QTest::newRow("just below 1000, fixed") << std::nextafter(1000.0L, 0.0L) << "F3.3" << "1000.000";
        // The value is 999999999999999999.9375. Rounding to 18 digits gives 10^18, which has 19
        // digits and so needs the exponent form.
        QTest::newRow("just below 1e18") << std::nextafter(1e18L, 0.0L) << "G18" << "1E18";
        // Rounded to 0.0001 first and therefore written plainly, although the value itself lies
        // below the limit.
        QTest::newRow("just below 0.0001") << std::nextafter(0.0001L, 0.0L) << "G15" << "0.0001";
        // 999.9995 has no exact binary form, and the stored value is slightly less. The rounding
        // must look at that exact value, not at a shortened decimal text of it, or it would give
        // 1000.000.
        QTest::newRow("999.9995 lies below the halfway point") << 999.9995L << "F3.3" << "999.999";
        // 0.0625 is exact in binary, so this is a true tie. Ties go away from zero: 0.063 here, -3
        // for -2.5 and 0.3 for 0.25, where rounding to even would give 0.062, -2 and 0.2.
        QTest::newRow("halfway 0.0625") << 0.0625L << "F3.3" << "0.063";
        QTest::newRow("halfway -0.0625") << -0.0625L << "F5.3" << "-0.063";
        QTest::newRow("halfway -2.5") << -2.5L << "F1.0" << "-3";
        QTest::newRow("halfway 0.25") << 0.25L << "F0.1" << "0.3";
        QTest::newRow("0.05 lies above") << 0.05L << "F0.1" << "0.1";
        QTest::newRow("halfway 12345.5") << 12345.5L << "G5" << "12346";
        QTest::newRow("halfway 99999.5 carries") << 99999.5L << "G5" << "1E5";
        // The carry turns one digit into two, 10, and one digit is allowed, hence 1E1.
        QTest::newRow("halfway 9.5 carries") << 9.5L << "G1" << "1E1";
        QTest::newRow("2^64") << 18446744073709551616.0L << "G18" << "1.84467440737095516E19";
        QTest::newRow("1e19, fixed") << 1e19L << "F5.3" << "10000000000000000000.000";
        QTest::newRow("-0.0004 loses its sign") << -0.0004L << "F3.3" << "0.000";
        QTest::newRow("NaN") << Limits::quiet_NaN() << "G15" << "NAN";
        // The decimals do not matter for infinity, but the width does: "-INF" has four characters
        // and gets one blank in front.
        QTest::newRow("-infinity") << -Limits::infinity() << "F5.3" << " -INF";
    }
    void exactTextsAtTheEdges()
    {
        QFETCH(Extended, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        compareText(value, format, expected);
    }

    // A broad table: values over the whole range, both signs, halfway points,
    // powers of ten and their neighbours, fixed-point texts of thousands of
    // digits, in every format the program uses.
    void recordedTexts()
    {
        QFile file(QFINDTESTDATA("data/number_texts.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int checked = 0;
        while (!file.atEnd()) {
            // The line break is cut off here, so the last line of the table must end with one too,
            // or it loses its last character.
            const QString line = QString::fromLatin1(file.readLine()).chopped(1);
            if (line.startsWith(QLatin1Char('#')))
                continue;
            // In "3FFF:8000000000000000 F3.3 1.000" formatStart is 22 and textStart is 27, so the
            // format is the four characters between and the pattern the first 21.
            const int formatStart = line.indexOf(QLatin1Char(' ')) + 1;
            const int textStart = line.indexOf(QLatin1Char(' '), formatStart) + 1;
            QString text = line.mid(textStart);
            // Brackets around a text do not belong to it: "[ -INF]" stands for " -INF" with its
            // leading blank.
            if (text.startsWith(QLatin1Char('[')))
                text = text.mid(1).chopped(1);
            const QString format = line.mid(formatStart, textStart - formatStart - 1);
            // A mismatch leaves compareText, not this loop, so one run can report several wrong
            // lines.
            compareText(fromPattern(line.left(formatStart - 1)), format, text);
            ++checked;
        }
        // A table that holds nothing but comments must not pass as a success.
        QVERIFY(checked > 0);
    }

    void fixedFormatAlwaysUsesPoint_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("-200") << -200.0 << 3 << 3 << "-200.000";
        QTest::newRow("0.4") << 0.4 << 3 << 3 << "0.400";
        QTest::newRow("25") << 25.0 << 3 << 3 << "25.000";
        QTest::newRow("0.0025 rounds up") << 0.0025 << 3 << 3 << "0.003";
        // The width is a minimum, filled with blanks on the left; longer texts such as "-200.000"
        // under width 3 are not cut.
        QTest::newRow("width pads") << 1.5 << 6 << 1 << "   1.5";
        QTest::newRow("tiny negative") << -0.0001 << 3 << 3 << "0.000";
        QTest::newRow("no decimals") << 2.5 << 1 << 0 << "3";
        // 10^20 does not fit into 64 bits, so its digits cannot come from a plain integer
        // conversion.
        QTest::newRow("1e20") << 1e20 << 3 << 3 << "100000000000000000000.000";
    }
    void fixedFormatAlwaysUsesPoint()
    {
        QFETCH(double, value);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(rtl::FloatToStrFixed(value, width, decimals), expected);
    }

    void parseRegional_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.5" << true << 12.5;
        QTest::newRow("blanks") << "  -3.25  " << true << -3.25;
        QTest::newRow("exponent") << "1.5E3" << true << 1500.0;
        QTest::newRow("lower exponent") << "2e-2" << true << 0.02;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("plus") << "+7" << true << 7.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << " " << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("two separators") << "1.2.3" << false << 0.0;
        QTest::newRow("exponent without digits") << "1E" << false << 0.0;
        // Words that the C library's number parser accepts must be refused here.
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        // Beyond the largest extended value, about 1.19E4932: this counts as a failure, not as
        // infinity.
        QTest::newRow("overflow") << "1E5000" << false << 0.0;
        QTest::newRow("inner blank") << "1 5" << false << 0.0;
    }
    void parseRegional()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // The value is compared just for texts that parse; what a failed call leaves in the
        // variable is not laid down here.
        Extended parsed = -1;
        QCOMPARE(rtl::TryStrToFloat(regional(text), parsed), ok);
        if (ok)
            QCOMPARE(static_cast<double>(parsed), value);
    }

    void parseRejectsTheOtherSeparator()
    {
        // Picks the text with the separator that is not in force, so the point is refused under a
        // comma locale and the comma under the others.
        const QString other = rtl::DecimalSeparator() == QLatin1Char('.') ? QStringLiteral("1,5") : QStringLiteral("1.5");
        Extended parsed = 0;
        QVERIFY(!rtl::TryStrToFloat(other, parsed));
        QVERIFY_THROWS_EXCEPTION(EConvertError, rtl::StrToFloat(other));
    }

    void parseIsCorrectlyRounded()
    {
        // The nearest extended values, not what a double detour gives.
        Extended v = 0;
        QVERIFY(rtl::TryStrToFloat(regional(QStringLiteral("0.1")), v));
        QCOMPARE(v, 0.1L);
        QVERIFY(rtl::TryStrToFloat(regional(QStringLiteral("41.268712")), v));
        QCOMPARE(v, 41.268712L);
        QVERIFY(rtl::TryStrToFloat(regional(QStringLiteral("-200.5")), v));
        QCOMPARE(v, -200.5L);
        QVERIFY(rtl::TryStrToFloat(regional(QStringLiteral("1.9557197559e-23")), v));
        QCOMPARE(v, 1.9557197559e-23L);
        // Too small is no error: the result is zero and the call succeeds, unlike 1E5000, which
        // fails.
        QVERIFY(rtl::TryStrToFloat(QStringLiteral("1E-5000"), v));
        QCOMPARE(v, 0.0L);
        // Below the normal range, rounded once to the spacing of the values:
        // 2.5 + 2^-70 times the smallest value is 3 of them, not 2.
        QVERIFY(rtl::TryStrToFloat(regional(QStringLiteral("9.112998829706186506324102438151E-4951")), v));
        QCOMPARE(v, std::ldexp(3.0L, -16445));
        QVERIFY(rtl::TryStrToFloat(regional(QStringLiteral("3.6451995318824746025E-4951")), v));
        QCOMPARE(v, std::ldexp(1.0L, -16445));
    }

    void roundTripThroughText()
    {
        // 18 significant digits survive text -> extended -> text.
        for (const char *t : {"0.123456789012345678", "98765.4321098765432", "-1.00000000000000001E-300"}) {
            const QString text = regional(QString::fromLatin1(t));
            // The texts must be in the very form the general format writes, with a capital E and
            // no trailing zeros, since they are compared as strings.
            QCOMPARE(rtl::FloatToStrG(rtl::StrToFloat(text), 18), text);
        }
    }

    void dotNumbers()
    {
        // These numbers take the point under every locale and, unlike TryStrToFloat, allow no
        // blank in front.
        Extended v = 0;
        QVERIFY(rtl::TryParseDotNumber(QStringLiteral("-1.5e2"), v));
        QCOMPARE(v, -150.0L);
        QVERIFY(!rtl::TryParseDotNumber(QStringLiteral("1,5"), v));
        QVERIFY(!rtl::TryParseDotNumber(QStringLiteral(" 1"), v));
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "6" << true << 6;
        QTest::newRow("blanks") << " 12 " << true << 12;
        QTest::newRow("negative") << "-3" << true << -3;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        // Written as a difference because 2147483648 alone does not fit into an int.
        QTest::newRow("min") << "-2147483648" << true << (-2147483647 - 1);
        // One above the largest int must fail and not wrap round to a negative number.
        QTest::newRow("overflow") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        int parsed = 0;
        QCOMPARE(rtl::TryStrToInt(text, parsed), ok);
        if (ok)
            QCOMPARE(parsed, value);
        else
            QVERIFY_THROWS_EXCEPTION(EConvertError, rtl::StrToInt(text));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
