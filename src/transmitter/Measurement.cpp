#include <cmath>
#include <limits>

#include <QCloseEvent>

#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "link/WireEncoding.h"
#include "platform/Events.h"
#include "platform/Numbers.h"
#include "shared/ConfigState.h"
#include "transmitter/MeasurementState.h"
#include "transmitter/MemoryMap.h"
#include "ui/MainWindow.h"

namespace {

constexpr int ShownDigits = 5;

// The value shown: the measured single plus the PV correction, rounded to a
// single. Empty when that is no finite single (garbage on the line, a sum
// beyond the single's range).
QString shownValue(Single measured)
{
    const Extended sum = static_cast<Extended>(measured) + KorekcePVHod;
    if (!std::isfinite(sum) || std::fabs(sum) > std::numeric_limits<Single>::max())
        return QString();
    return rtl::FloatToStrG(static_cast<Single>(sum), ShownDigits);
}

} // namespace

void TForm1::Button2Click(QObject *)
{
    // The correction of the parasitic resistance measures by itself.
    Button1->setEnabled(false);
    ZoZmHodn->SetText(QString());
    TFrameBuf block{};
    if (Form2->ReadMeasurement(block, ModbAddr, mem::MeasurementFirstWord, mem::MeasurementSecondWord))
        ZoZmHodn->SetText(shownValue(BufToSingle(block, mem::MeasuredValueOffset)));
    Button1->setEnabled(true);
}

void TForm1::Start_MerClick(QObject *Sender)
{
    StopMereni = 0;
    Timer3->start();
    TikMereni = 1;
    ++BeziciMereni;
    // A tick that falls during a measurement is lost with the flag cleared
    // after it; the next one waits for the next tick.
    for (;;) {
        if (TikMereni == 1) {
            Button2Click(Sender);
            TikMereni = 0;
        }
        if (StopMereni == 1)
            break;
        events::WaitAndProcess();
    }
    Timer3->stop();
    --BeziciMereni;
    if (BeziciMereni == 0 && ZavritPoMereni == 1) {
        ZavritPoMereni = 0;
        close();
    }
}

void TForm1::Stop_merClick(QObject *)
{
    StopMereni = 1;
}

void TForm1::Timer3Timer(QObject *)
{
    TikMereni = 1;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A running measurement keeps the window until "Stop"; the program ends then.
    if (BeziciMereni > 0) {
        ZavritPoMereni = 1;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
