// The regional number parse and both formatters. The input's first byte
// chooses the region (bit 0: '.' or ','); the rest is parsed as text, and its
// first ten bytes, taken as an 80-bit extended value, are formatted too, so
// that every exponent, denormals and non-finite values are met.
//
// Each value is formatted in general format with the program's digit counts
// and in fixed notation with its widths and decimals; a finite value's text
// must read back (regional parse for the general format, '.' for the fixed
// one) to a value that gives the same text again.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QLocale>
#include <QRegularExpression>

#include "FuzzProgram.h"
#include "platform/Exceptions.h"
#include "platform/ExtendedFile.h"
#include "platform/Numbers.h"

namespace {

constexpr int kMaxText = 128;

// Fixed notation of a huge value costs seconds under the sanitizers (the
// digits of 1e4000 in full, a time that grows with the cube of the digit
// count); above this the fixed-point texts are skipped.
constexpr Extended kFixedLimit = 1e100L;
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

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
}

// An optional minus, whole digits, '.', exactly decimals digits.
bool fixedShape(QString text, int decimals)
{
    if (text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    const int point = static_cast<int>(text.size()) - decimals - 1;
    return point > 0 && text[point] == QLatin1Char('.') && allDigits(text.left(point))
           && allDigits(text.mid(point + 1));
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

    Extended dotted = 0;
    fuzz::require(!rtl::TryParseDotNumber(text, dotted) || std::isfinite(dotted), "a dot number is finite");
}

void checkGeneral(Extended value)
{
    static const QRegularExpression shape(QStringLiteral("^-?[0-9]+([.,][0-9]*[1-9])?(E-?[1-9][0-9]*)?$"));
    for (const GeneralCase &c : kGeneral) {
        const QString text = rtl::FloatToStrG(value, c.digits);
        if (!std::isfinite(value))
            continue;
        fuzz::require(shape.match(text).hasMatch(), "general format shape");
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
        const QString number = text.trimmed();
        fuzz::require(fixedShape(number, c.decimals), "fixed format shape");
        Extended back = 0;
        fuzz::require(rtl::TryParseDotNumber(number, back), "a fixed text reads back");
        if (std::fabs(value) < kFixedRoundTrip)
            fuzz::require(rtl::FloatToStrFixed(back, c.width, c.decimals) == text,
                          "a fixed text reads back to itself");
    }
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
        const Extended raw = rtl::DecodeExtended(data + 1);
        checkGeneral(raw);
        checkFixed(raw);
    }
    return 0;
}
