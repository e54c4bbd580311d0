#include "link/LinkWindow.h"

#include "link/Crc.h"
#include "link/LinkState.h"

namespace {

constexpr int kLastIndex = static_cast<int>(TFrameBuf().size()) - 1;

// Index of the frame's last byte (its CRC high byte) from what is stored.
int frameEnd()
{
    const Byte function = ReplyBuf[1];
    if (function & 0x80)
        return 4;  // address, function, exception code, CRC
    if (function == 5 || function == 6 || function == 15 || function == 16)
        return 7;  // fixed eight-byte replies
    return ReplyBuf[2] + 4;  // address, function, byte count, data, CRC
}

} // namespace

void TForm2::CommPortDriverReceiveData(QObject *, const void *DataPtr, int DataSize)
{
    const int n = DataSize % 256;
    RxRing->PutBlock(static_cast<const Byte *>(DataPtr), n);
    // The ring may have emptied itself while the bytes went in; what is
    // missing then comes out of it as zeros.
    for (int i = 0; i < n; ++i)
        ReceiveByte(RxRing->GetByte());
}

void TForm2::ReceiveByte(Byte b)
{
    if (RxPos > kLastIndex) {
        CommOK = 0;
        return;
    }
    ReplyBuf[RxPos] = b;
    RxEnd = frameEnd();
    if (RxPos < RxEnd) {
        ++RxPos;
        return;
    }
    // Complete. RxPos stays on the last byte: a further byte of this try
    // replaces it and the test is made again.
    if (FrameCrcOK(ReplyBuf, RxEnd))
        ReplyOK = 1;
    else
        CommError = 1;
}
