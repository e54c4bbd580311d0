#pragma once

#include <memory>

#include "link/CircleCharBuffer.h"
#include "shared/Types.h"

// State of the serial link: one request at a time, one reply buffer.

// The reply frame as received: address, function code, byte count (or
// exception code), data, CRC low, CRC high.
inline TFrameBuf ReplyBuf{};
// Where the next received byte goes; once the frame is complete, its last byte.
inline Byte RxPos = 0;
// Index of the last byte (CRC high) of the frame being received.
inline int RxEnd = 0;
inline Byte ReplyOK = 0;
inline Byte CommError = 0;
inline Byte TimeoutFlag = 0;
inline Byte TryCount = 0;
// Result of the last opening of the port; 0 also after a reply overflow.
inline Byte CommOK = 0;
// Slave address of the memory requests and the commands.
inline Byte ModbAddr = 0;
inline std::unique_ptr<TCircleCharBuffer> RxRing;
// 0: set the port up before the next request (always so).
inline Byte PortSetUp = 0;
// 1: set 9600 baud and no parity whatever the communication tab says.
inline Byte ForceDefaultComm = 0;
// 1 while a request is on the line; a request started meanwhile is refused.
inline Byte RequestRunning = 0;

// True while a request is on the line: its reply is awaited (or its failure
// being reported), and no other operation may start.
inline bool RequestPending()
{
    return RequestRunning == 1;
}

// What the answer to the request on the line looks like, set by the request
// before it is sent. A frame with a correct CRC that does not fit it is
// another device's, or a garbled one: its try counts as one without a reply.
struct TExpectedReply {
    Byte Slave = 0;     // 0: any address answers (the service window)
    Byte Function = 0;  // the request's; its exception form (| 0x80) too
    int DataBytes = 0;  // the fewest data bytes a normal reply may carry
};
inline TExpectedReply ExpectedReply;

inline void resetLinkState()
{
    ReplyBuf = {};
    RxPos = 0;
    RxEnd = 0;
    ReplyOK = CommError = TimeoutFlag = TryCount = CommOK = 0;
    ModbAddr = 0;
    RxRing.reset();
    PortSetUp = ForceDefaultComm = RequestRunning = 0;
    ExpectedReply = {};
}
