/*
 * Converts between text and numbers with integer arithmetic instead of accumulating floating-point
 * steps. Text to real runs through parseReal, which gathers the digits into one big integer with a
 * power of ten, divides, and rounds the quotient; its callers choose the separator and whether
 * blanks may surround the number. Real to text takes the decimal digits from ExactDecimal, has
 * RoundedDigits shorten them, and then places the point. The Try functions report failure by false
 * and leave the output argument alone; StrToFloat and StrToInt turn that into EConvertError.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QLocale>

#include "platform/BigUnsigned.h"
#include "platform/DecimalExpansion.h"
#include "platform/Exceptions.h"

namespace rtl {
namespace {

// NaN must be tested first: it compares false with 0, so the sign test alone would report it as
// INF.
QString nonFiniteText(Extended value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The grammar shared by the regional conversion and the points file.
std::optional<Extended> parseReal(const QString &text, QChar separator, bool blanksAround)
{
    int i = 0;
    const int n = text.size();
    if (blanksAround)
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The digits on both sides of the separator form one integer, and exponent10 records where the
    // point belongs: 12.5 gives digits 125 and exponent10 -1.
    BigUnsigned digits;
    // Counts zeros too, so "0", ".5" and "5." pass while a lone sign or separator fails.
    int mantissaDigits = 0;
    int significant = 0;
    long exponent10 = 0;
    auto isDigit = [&](int at) { return at < n && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); };
    for (; isDigit(i); ++i, ++mantissaDigits) {
        // Leading zeros are not counted in significant, because the magnitude estimate below needs
        // the count from the first nonzero digit.
        if (significant > 0 || text[i] != QLatin1Char('0')) {
            digits.mulSmall(10).addSmall(static_cast<std::uint32_t>(text[i].unicode() - '0'));
            ++significant;
        }
    }
    if (i < n && text[i] == separator) {
        ++i;
        for (; isDigit(i); ++i, ++mantissaDigits) {
            // Zeros lower the exponent as well: 0.05 gives digits 5 and exponent10 -2.
            --exponent10;
            if (significant > 0 || text[i] != QLatin1Char('0')) {
                digits.mulSmall(10).addSmall(static_cast<std::uint32_t>(text[i].unicode() - '0'));
                ++significant;
            }
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            expNegative = text[i] == QLatin1Char('-');
            ++i;
        }
        if (!isDigit(i))
            return std::nullopt;
        // Capped at 1000000, so a very long exponent cannot overflow the long.
        long written = 0;
        for (; isDigit(i); ++i)
            written = std::min(written * 10 + (text[i].unicode() - '0'), 1000000L);
        exponent10 += expNegative ? -written : written;
    }
    if (blanksAround)
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
    if (i != n)
        return std::nullopt;
    // Zero must leave here: its quotient would never reach 64 bits and the search below would not
    // end. "-0" returns plain 0 too.
    if (digits.isZero())
        return Extended(0);

    // Magnitude of the value is 10^(significant + exponent10 - 1) or so.
    const long magnitude = significant + exponent10;
    // From magnitude 4934 on the value is at least 10^4933, beyond the largest Extended of about
    // 1.19 * 10^4932. Leaving now also avoids computing huge powers of ten.
    if (magnitude > 4933)
        return std::nullopt;
    if (magnitude < -4960)
        return Extended(0);

    // The value is the exact fraction num / den: 12.5 becomes 125 / 10.
    BigUnsigned num = digits;
    BigUnsigned den(1);
    if (exponent10 >= 0)
        num *= BigUnsigned::powerOf(10, static_cast<unsigned>(exponent10));
    else
        den = BigUnsigned::powerOf(10, static_cast<unsigned>(-exponent10));

    // Find s with 2^63 <= floor(N * 2^s / D) < 2^64, then round half to even.
    int shift = 63 - (static_cast<int>(num.bitLength()) - static_cast<int>(den.bitLength()));
    BigUnsigned quotient;
    BigUnsigned remainder;
    BigUnsigned divisor;
    // Starts again from num and den on each call, because the shift and divMod change their
    // operands. A negative shift scales the divisor up instead of cutting bits off the numerator.
    const auto divide = [&] {
        quotient = num;
        divisor = den;
        if (shift >= 0)
            quotient.shiftLeft(static_cast<unsigned>(shift));
        else
            divisor.shiftLeft(static_cast<unsigned>(-shift));
        remainder = quotient.divMod(divisor);
    };
    // The estimate from the bit lengths is at most one off. For 0.1, that is 1 / 10, shift starts
    // at 66; 2^66 / 10 has only 63 bits, so shift becomes 67 and the quotient has 64.
    for (;;) {
        divide();
        const unsigned bits = quotient.bitLength();
        if (bits > 64)
            --shift;
        else if (bits < 64)
            ++shift;
        else
            break;
    }
    // Below the normal range the values lie 2^-16445 apart: round once, to
    // that spacing, since rounding to 64 bits first could end on a halfway
    // point that the value itself is not on.
    constexpr int subnormalShift = std::numeric_limits<Extended>::digits - std::numeric_limits<Extended>::min_exponent;
    if (shift > subnormalShift) {
        // The smaller shift leaves q with fewer than 64 bits, possibly 0; the rounding below can
        // still lift 0 to 1, the smallest subnormal.
        shift = subnormalShift;
        divide();
    }
    std::uint64_t q = quotient.toU64();
    remainder.shiftLeft(1);
    const int half = compare(remainder, divisor);
    // Twice the remainder compared with the divisor tells whether the part cut off is below, at or
    // above one half; at exactly half only an odd q goes up.
    if (half > 0 || (half == 0 && (q & 1u))) {
        // Adding 1 would wrap q to 0, so 2^64 is held as 2^63 with a shift one smaller.
        if (q == std::numeric_limits<std::uint64_t>::max()) {
            q = std::uint64_t(1) << 63;
            --shift;
        } else {
            ++q;
        }
    }
    const Extended value = std::ldexp(static_cast<Extended>(q), -shift);
    // A value that passed the magnitude test can still exceed the largest Extended; it fails
    // instead of becoming infinity.
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

QChar DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    // Only the first character of the locale's text is used, since parsing compares a single
    // QChar.
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

bool TryStrToFloat(const QString &text, Extended &value)
{
    const std::optional<Extended> parsed = parseReal(text, DecimalSeparator(), true);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

Extended StrToFloat(const QString &text)
{
    Extended value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool TryParseDotNumber(const QString &text, Extended &value)
{
    const std::optional<Extended> parsed = parseReal(text, QLatin1Char('.'), false);
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

// Rounds first and picks the notation afterwards, because a carry can raise the exponent.
QString FloatToStrG(Extended value, int digits)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    digits = std::clamp(digits, 1, 18);
    const DecimalExpansion exact = ExactDecimal(std::fabs(value));
    // The power of ten of the first digit: 1234.5 has digits 12345 and 1 decimal, so 5 - 1 - 1 =
    // 3.
    int exponent = static_cast<int>(exact.digits.size()) - 1 - exact.decimals;
    std::string text = RoundedDigits(exact.digits, digits);
    // A carry out of the first digit makes the text one longer: 99.96875 at 3 digits gives 1000,
    // which is cut to 100 while the exponent goes from 1 to 2.
    if (static_cast<int>(text.size()) > digits) {
        text.pop_back();
        ++exponent;
    }
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();

    const QChar separator = DecimalSeparator();
    QString out = value < 0 ? QStringLiteral("-") : QString();
    const QString significant = QString::fromLatin1(text.c_str());
    if (exponent >= digits || exponent < -4) {
        out += significant.left(1);
        if (significant.size() > 1)
            out += separator + significant.mid(1);
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        // Puts back the zeros stripped above: for 100, significant is "1" and whole is 3, so two
        // zeros follow.
        if (significant.size() <= whole) {
            out += significant + QString(whole - significant.size(), QLatin1Char('0'));
        } else {
            out += significant.left(whole) + separator + significant.mid(whole);
        }
    } else {
        // 0.0625 has exponent -2, so one zero stands between the separator and 625.
        out += QLatin1Char('0') + QString(separator) + QString(-exponent - 1, QLatin1Char('0')) + significant;
    }
    return out;
}

QString FloatToStrFixed(Extended value, int width, int decimals)
{
    if (!std::isfinite(value))
        return nonFiniteText(value).rightJustified(width, QLatin1Char(' '));
    decimals = std::clamp(decimals, 0, 64);
    QString digits = QStringLiteral("0");
    if (value != 0) {
        const DecimalExpansion exact = ExactDecimal(std::fabs(value));
        // The count keeps the whole digits plus the wanted decimals. For 0.0625 with 2 decimals it
        // is 3 - 4 + 2 = 1, leaving "6".
        const std::string rounded =
            RoundedDigits(exact.digits, static_cast<int>(exact.digits.size()) - exact.decimals + decimals);
        if (!rounded.empty())
            digits = QString::fromLatin1(rounded.c_str());
    }
    // The split below needs at least one digit before the point: "6" with 2 decimals becomes "006"
    // and then 0.06.
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    QString out = digits.left(digits.size() - decimals);
    if (decimals > 0)
        out += QLatin1Char('.') + digits.right(decimals);
    // A negative value that rounds to zero gets no minus: -0.001 with 2 decimals is 0.00.
    const bool allZero = digits.count(QLatin1Char('0')) == digits.size();
    if (value < 0 && !allZero)
        out.prepend(QLatin1Char('-'));
    return out.rightJustified(width, QLatin1Char(' '));
}

bool TryStrToInt(const QString &text, int &value)
{
    const QString trimmed = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
        negative = trimmed[i] == QLatin1Char('-');
        ++i;
    }
    if (i == trimmed.size())
        return false;
    long long magnitude = 0;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // One more than the int maximum may pass, for the sake of -2147483648. Testing after each
        // digit keeps the long long from overflowing however long the text is.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // Catches 2147483648 without a minus, the one magnitude the loop lets through that does not
    // fit.
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString IntToStr(long long value)
{
    return QString::number(value);
}

} // namespace rtl
