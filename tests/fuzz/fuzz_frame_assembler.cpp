// The frame assembler during one request: the input is a sequence of
// deliveries of the serial component and reply time-outs, fed through
// CommPortDriverReceiveData as the polling would feed them.
//
// Input: three bytes for the request on the line (its slave address,
// function code and the data bytes it asks for), then deliveries: a header
// byte, then its bytes. 0xFF: the reply timer fires and the next try starts
// (at most three tries). 0xFE: a delivery whose size (up to
// 600, so that the modulo-256 rule is met) is in the next two bytes, low byte
// first. Any other value: a delivery of that many bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzProgram.h"
#include "link/Crc.h"
#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "platform/CommPortDriver.h"

namespace {

constexpr std::uint8_t kTimeout = 0xFF;
constexpr std::uint8_t kLongDelivery = 0xFE;
constexpr int kMaxDelivery = 600;
constexpr int kTries = 3;
constexpr int kBufferSize = static_cast<int>(TFrameBuf().size());

// The link as a request leaves it just before its first try.
void startRequest(const std::uint8_t *request)
{
    resetLinkState();
    Form2->FormCreate(Form2);
    CommOK = 1;
    ExpectedReply = {request[0], request[1], request[2] % kBufferSize};
}

// What each try sets before it waits.
void startTry()
{
    ++TryCount;
    RxPos = 0;
    CommError = 0;
    TimeoutFlag = 0;
    ReplyOK = 0;
}

// A try that ends without an error took the answer to the request: a frame
// from its slave (any, for address 0), with its function code or the
// exception form, and all the data asked for.
void checkAnswered()
{
    const TExpectedReply &e = ExpectedReply;
    fuzz::require(e.Slave == 0 || ReplyBuf[0] == e.Slave, "an answer comes from the request's slave");
    const bool exception = ReplyBuf[1] == (e.Function | 0x80);
    fuzz::require(exception || ReplyBuf[1] == e.Function, "an answer has the request's function code");
    fuzz::require(exception || RxEnd - 4 >= e.DataBytes, "an answer carries the data asked for");
}

void checkAfterDelivery()
{
    fuzz::require(RxRing->IsEmpty(), "the ring is empty between deliveries");
    fuzz::require(RxPos <= kBufferSize, "RxPos within the reply buffer");
    // RxEnd is 0 until a byte has been stored (a delivery of 256 stores none).
    fuzz::require(RxEnd == 0 || (RxEnd >= 4 && RxEnd <= 259), "RxEnd within 4..259");
    if (ReplyOK == 1) {
        // The request takes RxEnd - 4 data bytes from index 3 on.
        fuzz::require(RxEnd < kBufferSize, "an answered frame fits the reply buffer");
        if (CommError == 0) {
            fuzz::require(RxPos == RxEnd && FrameCrcOK(ReplyBuf, RxEnd), "an answered frame has its CRC");
            checkAnswered();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return fuzz::startWithWindows();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kRequestBytes = 3;
    if (size < kRequestBytes)
        return 0;
    startRequest(data);
    startTry();
    std::size_t at = kRequestBytes;
    while (at < size) {
        const std::uint8_t header = data[at++];
        if (header == kTimeout) {
            if (TryCount == kTries)
                break;
            startTry();
            continue;
        }
        int wanted = header;
        if (header == kLongDelivery) {
            if (size - at < 2)
                break;
            wanted = std::min(data[at] | data[at + 1] << 8, kMaxDelivery);
            at += 2;
        }
        const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(wanted), size - at));
        if (n == 0)
            break;
        Form2->CommPortDriverReceiveData(Form2->CommPortDriver, data + at, n);
        at += static_cast<std::size_t>(n);
        checkAfterDelivery();
        if (ReplyOK == 1) {
            // A good frame ends the try: answered, or (with an error) a try
            // without the answer, after which the next one starts.
            if (CommError == 0 || TryCount == kTries)
                break;
            startTry();
        }
    }
    return 0;
}
