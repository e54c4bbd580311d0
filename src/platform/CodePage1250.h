#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include "shared/Types.h"

// Windows code page 1250 (Central European), the transmitter's and the files'
// single-byte character set, in the program's own table: Qt converts it only
// where it is built with ICU.
namespace cp1250 {

// The byte for a character; '?' for a character that the page lacks.
Byte fromCodePoint(char32_t codePoint);

// The character of a byte. Every byte maps: the five bytes that the page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) become the C1 controls of the same
// number, which map back to them, so any stored byte survives a round trip.
QChar toChar(Byte byte);

// A whole text, character by character (a character outside the basic plane
// becomes one '?').
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

} // namespace cp1250
