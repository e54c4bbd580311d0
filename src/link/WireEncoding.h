#pragma once

#include <QString>

#include "shared/Types.h"

// Byte encodings of values on the line to the transmitter. The transmitter keeps
// its reals as IEEE-754 singles, least significant byte first, whatever the byte
// order of this computer.

// Highest offset at which a single still fits into a frame buffer.
constexpr int MaxSingleOffset = static_cast<int>(TFrameBuf().size()) - 4;

// Stores the bits of value unchanged in bytes i to i+3 of buf, least significant
// first; every other byte stays. An offset outside 0..MaxSingleOffset writes nothing.
void SingleToBuf(TFrameBuf &buf, int i, Single value);

// The single whose bytes, least significant first, are bytes i to i+3 of buf.
// The bits are taken as they are, so garbage bytes may give NaN or an infinity:
// a caller that shows or stores the value checks it. An offset outside
// 0..MaxSingleOffset gives 0.
Single BufToSingle(const TFrameBuf &buf, int i);

// Two upper-case hexadecimal digits, high nibble first.
QString ByteToHex(Byte value);

// The hexadecimal number in text, either case. A character that is no hex digit
// counts as a 0 digit in its place. Only the last four characters count (the
// number modulo 0x10000), so a longer text keeps its low byte; an empty text is 0.
Word HexToWord(const QString &text);
