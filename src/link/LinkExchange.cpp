#include "link/LinkWindow.h"

#include <QTimer>

#include "link/Crc.h"
#include "link/LinkState.h"
#include "platform/CommPortDriver.h"
#include "platform/Dialogs.h"
#include "platform/Events.h"
#include "ui/MainWindow.h"

namespace {

constexpr int kTries = 3;

// Marks a request as running for as long as it is in scope.
class RunningRequest {
public:
    RunningRequest() { RequestRunning = 1; }
    ~RunningRequest() { RequestRunning = 0; }
    RunningRequest(const RunningRequest &) = delete;
    RunningRequest &operator=(const RunningRequest &) = delete;
};

} // namespace

bool TForm2::Transact(const TFrameBuf &frame, Byte len, int replyDataBytes)
{
    // Both requests would share one reply buffer, one ring and one set of
    // flags, and the waiting one could take the other's reply as its own.
    if (RequestRunning)
        return false;
    ExpectedReply = {frame[0], frame[1], replyDataBytes};
    SendRequest(frame, len);
    return CommError == 0;
}

void TForm2::SendRequest(TFrameBuf Frame, Byte FrameLen)
{
    const RunningRequest running;
    CommError = 0;
    ReplyOK = 0;
    RxRing->Clear();
    if (FrameLen > Frame.size() - 2) {
        CommError = 1;
        return;
    }
    AppendCrc(Frame, FrameLen);
    ReplyBuf = {};

    if (!SetupPort()) {
        CommError = 1;
        return;
    }
    CommPortDriver->SetDTRLine(true);
    CommPortDriver->SetRTSLine(true);
    events::Sleep(50);

    TryCount = 0;
    Form1->Transfer1->setValue(0);
    bool answered = false;
    while (!answered && TryCount < kTries)
        answered = RunTry(Frame, FrameLen + 2);

    if (answered)
        Form1->Transfer1->setValue(100);
    else
        dialogs::ShowMessage(QStringLiteral("No answer from transmitter !"));
}

bool TForm2::RunTry(const TFrameBuf &frame, int size)
{
    ++TryCount;
    RxPos = 0;
    CommPortDriver->SendBytes(frame.data(), size);
    events::Sleep(1);
    CommError = 0;
    TimeoutFlag = 0;
    ReplyOK = 0;
    Timer2->start();
    WaitForReply();
    Timer2->stop();
    // A good frame followed by a stray byte, one that completed only after a
    // failed CRC test, or one that is not the answer: no good reply either.
    const bool answered = CommError == 0;
    if (!answered)
        events::Sleep(200);
    return answered;
}

void TForm2::WaitForReply()
{
    for (;;) {
        events::WaitAndProcess();
        if (ReplyOK == 1)
            return;
        if (TimeoutFlag == 1) {
            CommError = 1;
            return;
        }
    }
}
