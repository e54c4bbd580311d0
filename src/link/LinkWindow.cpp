/*
 * Sets up the link object: its serial driver, the reply time-out timer and the starting link
 * state. Received bytes and timer ticks both enter through guarded handlers.
 */
#include "link/LinkWindow.h"

#include <QTimer>

#include "link/LinkState.h"
#include "link/PortChoice.h"
#include "platform/CommPortDriver.h"
#include "platform/Guard.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QObject *parent) : QObject(parent)
{
    Form2 = this;
    CommPortDriver = new TCommPortDriver(this);
    CommPortDriver->OnReceiveData = [this](QObject *Sender, const void *DataPtr, int DataSize) {
        guarded([&] { CommPortDriverReceiveData(Sender, DataPtr, DataSize); });
    };
    Timer2 = new QTimer(this);
    Timer2->setInterval(500);
    // A coarse timer may fire up to 5 % early; a try lasts its full 500 ms.
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(Timer2); }); });
    FormCreate(this);
}

TForm2::~TForm2()
{
    // A newer instance may have taken over Form2; its pointer must survive.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::FormCreate(QObject *)
{
    RxRing = std::make_unique<TCircleCharBuffer>();
    RxRing->Clear();
    // Uses the selector on Form1, which must already exist.
    RestorePortChoice();
    PortSetUp = 0;
    ModbAddr = 1;
}

void TForm2::Timer2Timer(QObject *)
{
    // WaitForReply polls this flag and ends the try with CommError.
    TimeoutFlag = 1;
}
