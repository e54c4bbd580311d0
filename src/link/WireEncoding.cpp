/*
 * Converts singles to and from their four wire bytes, and bytes and words to and from hexadecimal
 * text. Shifts rather than memory order pick the bytes, so the result does not depend on the host.
 */
#include "link/WireEncoding.h"

#include <cstdint>
#include <cstring>

static_assert(sizeof(Single) == sizeof(std::uint32_t), "a wire real is 32 bits");

void SingleToBuf(TFrameBuf &buf, int i, Single value)
{
    if (i < 0 || i > MaxSingleOffset)
        return;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // 1.0 has the bits 0x3F800000 and is stored as 00 00 80 3F.
    for (int k = 0; k < 4; ++k)
        buf[static_cast<std::size_t>(i + k)] = static_cast<Byte>(bits >> (8 * k));
}

Single BufToSingle(const TFrameBuf &buf, int i)
{
    if (i < 0 || i > MaxSingleOffset)
        return 0;
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k)
        bits |= static_cast<std::uint32_t>(buf[static_cast<std::size_t>(i + k)]) << (8 * k);
    Single value = 0;
    // memcpy moves the bits without a numeric conversion or an aliasing violation.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

static QChar hexDigit(int nibble)
{
    return QChar(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
}

QString ByteToHex(Byte value)
{
    const QChar digits[2] = {hexDigit(value / 16), hexDigit(value % 16)};
    return QString(digits, 2);
}

static int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return 0;
}

Word HexToWord(const QString &text)
{
    unsigned value = 0;
    // Starts at the fourth character from the end: "12345" gives 0x2345, and "1G" gives 0x10.
    for (qsizetype k = text.size() > 4 ? text.size() - 4 : 0; k < text.size(); ++k)
        value = value * 16 + static_cast<unsigned>(digitValue(text[k]));
    return static_cast<Word>(value);
}
