// The regional number parse and both formatters. The input's first byte
// chooses the region (bit 0: '.' or ','); the rest is parsed as text, and its
// first ten bytes, taken as an 80-bit extended value, are formatted too, so
// that every exponent, denormals and non-finite values are met.
//
// Each value is formatted in general format with the program's digit counts
// and in fixed notation with its widths and decimals. The texts must carry
// the digits that the C library gives, and a finite value's text must read
// back (regional parse for the general format, '.' for the fixed one) to a
// value that gives the same text again; a parsed value must be the one that
// the C library reads.

#include <locale.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QLocale>

#include "FuzzProgram.h"
#include "platform/Exceptions.h"
#include "platform/ExtendedFile.h"
#include "platform/Numbers.h"

namespace {

constexpr int kMaxText = 128;
// A fixed-point text of the largest values runs to almost 5000 digits, which
// the reference and the read-back take tens of milliseconds for under the
// sanitizers; above this bound the fuzzer leaves those digits to the unit
// tests' recorded texts and spends its time on the rest.
constexpr Extended kFixedLimit = 1e400L;

// Below this a fixed text (one or three decimals) reads back exactly enough to
// give itself again (half an ulp stays under half a thousandth).
constexpr Extended kFixedRoundTrip = 1e15L;

struct GeneralCase {
    int digits;
};
// The general format's digit counts: the default and the measurement's.
constexpr GeneralCase kGeneral[] = {{15}, {5}};

struct FixedCase {
    int width;
    int decimals;
};
// The range messages, the configuration file and the damping of a read.
constexpr FixedCase kFixed[] = {{3, 3}, {5, 3}, {0, 1}};

// The C library's conversions serve as the reference for the digits: they
// are exact, and differ from the program's only in how they round a value
// that lies exactly halfway (to even; the program rounds away from zero).
std::string printed(const char *format, int precision, Extended value)
{
    const int n = std::snprintf(nullptr, 0, format, precision, value);
    fuzz::require(n > 0, "the C library formats the value");
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// True when the digits from index `from` on are a 5 followed by zeros only.
bool halfway(const std::string &digits, std::size_t from)
{
    return from < digits.size() && digits[from] == '5'
           && digits.find_first_not_of('0', from + 1) == std::string::npos;
}

std::string digitsOnly(const std::string &text)
{
    std::string out;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// The general format of a finite value other than 0, from the C library's
// digits; empty when the value lies halfway between two texts.
QString referenceGeneral(Extended value, int digits)
{
    const Extended magnitude = std::fabs(value);
    const std::string exact = printed("%.*Le", digits - 1 + 40, magnitude);
    if (halfway(digitsOnly(exact.substr(0, exact.find('e'))), static_cast<std::size_t>(digits)))
        return {};
    const std::string rounded = printed("%.*Le", digits - 1, magnitude);
    const std::size_t e = rounded.find('e');
    std::string significant = digitsOnly(rounded.substr(0, e));
    const int exponent = std::atoi(rounded.c_str() + e + 1);
    while (significant.size() > 1 && significant.back() == '0')
        significant.pop_back();
    const QString sig = QString::fromLatin1(significant.c_str());
    const QChar separator = rtl::DecimalSeparator();
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= digits || exponent < -4)
        out += sig.left(1) + (sig.size() > 1 ? separator + sig.mid(1) : QString()) + QLatin1Char('E')
               + QString::number(exponent);
    else if (exponent >= 0)
        out += sig.size() <= exponent + 1 ? sig + QString(exponent + 1 - sig.size(), QLatin1Char('0'))
                                          : sig.left(exponent + 1) + separator + sig.mid(exponent + 1);
    else
        out += QLatin1Char('0') + QString(separator) + QString(-exponent - 1, QLatin1Char('0')) + sig;
    return out;
}

// The fixed notation from the C library's digits, without the minus of a
// value that rounds to zero; empty when the value lies halfway.
QString referenceFixed(Extended value, int width, int decimals)
{
    const std::string exact = printed("%.*Lf", decimals + 40, value);
    if (halfway(exact, exact.find('.') + 1 + static_cast<std::size_t>(decimals)))
        return {};
    QString text = QString::fromLatin1(printed("%.*Lf", decimals, value).c_str());
    if (text.startsWith(QLatin1Char('-')) && digitsOnly(text.toStdString()).find_first_not_of('0') == std::string::npos)
        text.remove(0, 1);
    return text.rightJustified(width, QLatin1Char(' '));
}

// The C library's conversion of a text that the program has accepted,
// read in the C locale with the regional separator taken as '.'.
Extended referenceParse(QString text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    text.replace(rtl::DecimalSeparator(), QLatin1Char('.'));
    return strtold_l(text.toLatin1().constData(), nullptr, c);
}

void checkParse(const QString &text)
{
    Extended value = 0;
    const bool parsed = rtl::TryStrToFloat(text, value);
    fuzz::require(!parsed || std::isfinite(value), "a parsed value is finite");
    bool thrown = false;
    try {
        const Extended again = rtl::StrToFloat(text);
        fuzz::require(parsed && (again == value), "StrToFloat agrees with TryStrToFloat");
    } catch (const EConvertError &) {
        thrown = true;
    }
    fuzz::require(thrown != parsed, "StrToFloat throws exactly when TryStrToFloat fails");

    if (parsed)
        fuzz::require(value == referenceParse(text), "the parse rounds as the C library");

    Extended dotted = 0;
    fuzz::require(!rtl::TryParseDotNumber(text, dotted) || std::isfinite(dotted), "a dot number is finite");
}

void checkGeneral(Extended value)
{
    for (const GeneralCase &c : kGeneral) {
        const QString text = rtl::FloatToStrG(value, c.digits);
        if (!std::isfinite(value))
            continue;
        const QString reference = value == 0 ? QStringLiteral("0") : referenceGeneral(value, c.digits);
        fuzz::require(reference.isEmpty() || text == reference, "general format digits");
        Extended back = 0;
        fuzz::require(rtl::TryStrToFloat(text, back), "a general text reads back");
        fuzz::require(rtl::FloatToStrG(back, c.digits) == text, "a general text reads back to itself");
    }
}

void checkFixed(Extended value)
{
    if (!(std::fabs(value) < kFixedLimit))
        return;
    for (const FixedCase &c : kFixed) {
        const QString text = rtl::FloatToStrFixed(value, c.width, c.decimals);
        fuzz::require(text.size() >= c.width, "fixed text fills its width");
        const QString reference = referenceFixed(value, c.width, c.decimals);
        fuzz::require(reference.isEmpty() || text == reference, "fixed format digits");
        Extended back = 0;
        fuzz::require(rtl::TryParseDotNumber(text.trimmed(), back), "a fixed text reads back");
        if (std::fabs(value) < kFixedRoundTrip)
            fuzz::require(rtl::FloatToStrFixed(back, c.width, c.decimals) == text,
                          "a fixed text reads back to itself");
    }
}

// Most random exponents lie beyond 1e±1000, where one text costs
// milliseconds under the sanitizers; seven records in eight are brought to
// 1e±330 or so, so that the usual magnitudes get their share of the runs.
void foldExponent(std::array<std::uint8_t, rtl::TExtendedFile::RecordSize> &record)
{
    constexpr int Bias = 16383;
    constexpr int Reach = 1100;
    const int biased = (record[9] & 0x7F) << 8 | record[8];
    if (biased == 0 || biased == 0x7FFF)
        return;
    const int folded = Bias - Reach + (biased % (2 * Reach));
    record[8] = static_cast<std::uint8_t>(folded & 0xFF);
    record[9] = static_cast<std::uint8_t>((record[9] & 0x80) | folded >> 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QLocale dot(QLocale::English, QLocale::UnitedStates);
    static const QLocale comma(QLocale::Czech, QLocale::Czechia);
    QLocale::setDefault(data[0] & 1 ? comma : dot);
    const auto *rest = reinterpret_cast<const char *>(data + 1);
    const int restSize = static_cast<int>(size - 1);
    const QString text = QString::fromLatin1(rest, std::min(restSize, kMaxText));

    checkParse(text);
    Extended parsed = 0;
    if (rtl::TryStrToFloat(text, parsed)) {
        checkGeneral(parsed);
        checkFixed(parsed);
    }
    if (restSize >= rtl::TExtendedFile::RecordSize) {
        std::array<std::uint8_t, rtl::TExtendedFile::RecordSize> record{};
        std::copy(data + 1, data + 1 + record.size(), record.begin());
        if ((data[0] & 0x0E) != 0)
            foldExponent(record);
        const Extended raw = rtl::DecodeExtended(record.data());
        checkGeneral(raw);
        checkFixed(raw);
    }
    return 0;
}
