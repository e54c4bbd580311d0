/*
 * Builds the request frames of the transmitter's function codes and unpacks their replies. Each
 * method fills a frame without its CRC, passes it to Transact with its length and the fewest data
 * bytes expected, and reads ReplyBuf only after Transact returns true. An exception reply also
 * counts as an answer there, so it is told apart afterwards: the register methods hand it to the
 * caller, the others report it through OwnCommandDone.
 */
#include "link/LinkWindow.h"

#include <algorithm>

#include "link/LinkState.h"
#include "platform/Dialogs.h"

namespace {

constexpr Byte kReadHoldingRegisters = 0x03;
constexpr Byte kWriteSingleRegister = 0x06;
constexpr Byte kReadMeasurement = 0x41;
constexpr Byte kReadMemory = 0x42;
constexpr Byte kWriteMemory = 0x43;
constexpr Byte kCommand44 = 0x44;
constexpr Byte kCommand74 = 0x74;

constexpr int kMaxWriteBytes = 44;  // 44 data + 5 header + 2 CRC fill the frame

// High byte first, the reverse of the CRC's order: 0x1234 goes out as 0x12, 0x34.
void putWord(TFrameBuf &frame, int at, Word value)
{
    frame[at] = static_cast<Byte>(value >> 8);
    frame[at + 1] = static_cast<Byte>(value & 0xFF);
}

// Address, function code and two 16-bit words: six bytes before the CRC.
TFrameBuf wordsRequest(Byte slave, Byte function, Word first, Word second)
{
    TFrameBuf frame{};
    frame[0] = slave;
    frame[1] = function;
    putWord(frame, 2, first);
    putWord(frame, 4, second);
    return frame;
}

bool replyIsException()
{
    return (ReplyBuf[1] & 0x80) != 0;
}

Byte replyExceptionCode()
{
    return ReplyBuf[2];
}

// Holds for normal replies that carry a byte count: with 6 data bytes the frame ends at index 10,
// and 10 - 4 = 6.
int replyByteCount()
{
    return RxEnd - 4;
}

void copyReplyData(TFrameBuf &data)
{
    const auto first = ReplyBuf.begin() + 3;
    std::copy(first, first + replyByteCount(), data.begin());
}

void showNotCarriedOut()
{
    dialogs::ShowMessage(QStringLiteral("Příkaz nebyl proveden !!!"));
}

} // namespace

bool TForm2::OwnCommandDone()
{
    if (!replyIsException())
        return true;
    showNotCarriedOut();
    return false;
}

bool TForm2::ReadHoldingRegisters(TFrameBuf &Data, Byte Slave, Word Reg, Word Count, Byte &Len)
{
    Data = {};
    // A register takes two bytes, so Count = 3 asks for at least 6 data bytes.
    if (!Transact(wordsRequest(Slave, kReadHoldingRegisters, Reg, Count), 6, 2 * Count))
        return false;
    if (replyIsException()) {
        Len = 1;
        Data[0] = replyExceptionCode();
    } else {
        Len = static_cast<Byte>(replyByteCount());
        copyReplyData(Data);
    }
    return true;
}

bool TForm2::WriteSingleRegister(Byte Slave, Word Reg, TFrameBuf Value, Byte &ExcFlag)
{
    const Word value = static_cast<Word>(Value[0] << 8 | Value[1]);
    // The reply to function 6 has a fixed length and no byte count, so no data bytes are demanded.
    if (!Transact(wordsRequest(Slave, kWriteSingleRegister, Reg, value), 6, 0))
        return false;
    if (replyIsException())
        ExcFlag = 1;
    return true;
}

bool TForm2::ReadMeasurement(TFrameBuf &Data, Byte Slave, Word First, Word Second)
{
    Data = {};
    // Second is also the fewest data bytes accepted. OwnCommandDone must come after Transact,
    // because it judges the reply now in ReplyBuf.
    if (!Transact(wordsRequest(Slave, kReadMeasurement, First, Second), 6, Second) || !OwnCommandDone())
        return false;
    copyReplyData(Data);
    return true;
}

bool TForm2::ReadMemory(TFrameBuf &Data, Word Addr, Byte Count)
{
    Data = {};
    if (!Transact(wordsRequest(ModbAddr, kReadMemory, Addr, Count), 6, Count) || !OwnCommandDone())
        return false;
    copyReplyData(Data);
    return true;
}

bool TForm2::WriteMemory(Word Addr, Byte N, TFrameBuf Data)
{
    // Checked before the copy, which would otherwise run past the end of the frame.
    if (N > kMaxWriteBytes) {
        showNotCarriedOut();
        return false;
    }
    TFrameBuf frame{};
    frame[0] = ModbAddr;
    frame[1] = kWriteMemory;
    putWord(frame, 2, Addr);
    frame[4] = N;
    std::copy(Data.begin(), Data.begin() + N, frame.begin() + 5);
    return Transact(frame, static_cast<Byte>(N + 5), 0) && OwnCommandDone();
}

bool TForm2::SendCommand44()
{
    return Transact(wordsRequest(ModbAddr, kCommand44, 0, 1), 6, 0) && OwnCommandDone();
}

bool TForm2::SendCommand74()
{
    return Transact(wordsRequest(ModbAddr, kCommand74, 0, 1), 6, 0) && OwnCommandDone();
}
