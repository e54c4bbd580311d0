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

// The complete frame answers the request on the line: its address, its
// function code (or the exception form), and all the data asked for.
bool isTheAnswer()
{
    const TExpectedReply &e = ExpectedReply;
    if (e.Slave != 0 && ReplyBuf[0] != e.Slave)
        return false;
    if (ReplyBuf[1] == (e.Function | 0x80))
        return true;
    return ReplyBuf[1] == e.Function && RxEnd - 4 >= e.DataBytes;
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
    if (!FrameCrcOK(ReplyBuf, RxEnd)) {
        CommError = 1;
        return;
    }
    // A good frame ends the try; one that is not the answer fails it.
    ReplyOK = 1;
    if (!isTheAnswer())
        CommError = 1;
}
