/*
 * Converts between Unicode text and single bytes through one 128-entry table for the upper half of
 * the code page; bytes below 0x80 pass straight through. Decoding indexes the table and encoding
 * searches the same table, so an edited entry changes both directions together. encode deals with
 * surrogate pairs itself and hands each other UTF-16 unit to fromCodePoint, while decode passes
 * each byte to toChar. No state is kept between calls.
 */
#include "platform/CodePage1250.h"

#include <array>

namespace cp1250 {

namespace {

// Bytes 0x80 to 0xFF; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> UpperHalf = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0083', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u0088', u'\u2030', u'\u0160', u'\u2039', u'\u015A', u'\u0164', u'\u017D', u'\u0179',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0161', u'\u203A', u'\u015B', u'\u0165', u'\u017E', u'\u017A',
    u'\u00A0', u'\u02C7', u'\u02D8', u'\u0141', u'\u00A4', u'\u0104', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u015E', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u017B',
    u'\u00B0', u'\u00B1', u'\u02DB', u'\u0142', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u0105', u'\u015F', u'\u00BB', u'\u013D', u'\u02DD', u'\u013E', u'\u017C',
    u'\u0154', u'\u00C1', u'\u00C2', u'\u0102', u'\u00C4', u'\u0139', u'\u0106', u'\u00C7',
    u'\u010C', u'\u00C9', u'\u0118', u'\u00CB', u'\u011A', u'\u00CD', u'\u00CE', u'\u010E',
    u'\u0110', u'\u0143', u'\u0147', u'\u00D3', u'\u00D4', u'\u0150', u'\u00D6', u'\u00D7',
    u'\u0158', u'\u016E', u'\u00DA', u'\u0170', u'\u00DC', u'\u00DD', u'\u0162', u'\u00DF',
    u'\u0155', u'\u00E1', u'\u00E2', u'\u0103', u'\u00E4', u'\u013A', u'\u0107', u'\u00E7',
    u'\u010D', u'\u00E9', u'\u0119', u'\u00EB', u'\u011B', u'\u00ED', u'\u00EE', u'\u010F',
    u'\u0111', u'\u0144', u'\u0148', u'\u00F3', u'\u00F4', u'\u0151', u'\u00F6', u'\u00F7',
    u'\u0159', u'\u016F', u'\u00FA', u'\u0171', u'\u00FC', u'\u00FD', u'\u0163', u'\u02D9',
};

constexpr Byte Unmapped = '?';

} // namespace

Byte fromCodePoint(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<Byte>(codePoint);
    // The index is the byte's distance from 0x80: U+0104 stands at index 37 and gives 0xA5.
    for (std::size_t k = 0; k < UpperHalf.size(); ++k)
        if (UpperHalf[k] == codePoint)
            return static_cast<Byte>(0x80 + k);
    return Unmapped;
}

QChar toChar(Byte byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(UpperHalf[byte - 0x80]);
}

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // A pair is two units of the text but gives one byte, so the result can be shorter than
        // the text. A lone surrogate falls through to fromCodePoint, finds no entry and becomes
        // '?' as well.
        if (c.isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
            ++k;
            bytes.append(static_cast<char>(Unmapped));
            continue;
        }
        bytes.append(static_cast<char>(fromCodePoint(c.unicode())));
    }
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    // char may be signed, so byte 0xA5 can arrive as -91; the cast makes it 165 again before
    // toChar compares it and indexes the table.
    for (const char b : bytes)
        text.append(toChar(static_cast<Byte>(b)));
    return text;
}

} // namespace cp1250
