/*
 * Computes the frame checksum bit by bit, appends it low byte first and checks it on received
 * frames.
 */
#include "link/Crc.h"

Word Crc16(const Byte *data, int count)
{
    Word crc = 0xFFFF;
    for (int i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

void AppendCrc(TFrameBuf &frame, int len)
{
    const Word crc = Crc16(frame.data(), len);
    frame[len] = static_cast<Byte>(crc & 0xFF);
    frame[len + 1] = static_cast<Byte>(crc >> 8);
}

bool FrameCrcOK(const TFrameBuf &frame, int last)
{
    // For last = 7 the CRC covers the six bytes 0 to 5.
    return Crc16(frame.data(), last - 1) == 256 * frame[last] + frame[last - 1];
}
