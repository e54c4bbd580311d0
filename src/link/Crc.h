#pragma once

#include "shared/Types.h"

// CRC-16 of MODBUS RTU over count bytes.
Word Crc16(const Byte *data, int count);

// Appends the CRC of bytes 0..len-1 at bytes len (low) and len+1 (high);
// len is at most 49.
void AppendCrc(TFrameBuf &frame, int len);

// True when the frame that ends at index last (CRC high byte, 4..50) carries
// the CRC of the bytes before its CRC.
bool FrameCrcOK(const TFrameBuf &frame, int last);
