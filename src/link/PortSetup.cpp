/*
 * Applies the selected port and line settings to the serial driver and opens the port before a
 * request is sent. SetupPort reads the main window's boxes each time, so a changed setting needs
 * no separate notice. Its result decides whether SendRequest goes on to its tries.
 */
#include "link/LinkWindow.h"

#include "link/LinkState.h"
#include "platform/CommPortDriver.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "ui/MainWindow.h"

namespace {

// Speed by the item index of the baud-rate box.
constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200};

// Parity by the item index of the parity box.
constexpr TCommPortDriver::TParity kParities[] = {
    TCommPortDriver::TParity::None,
    TCommPortDriver::TParity::Odd,
    TCommPortDriver::TParity::Even,
};

template <class T, int N>
bool inTable(const T (&)[N], int index)
{
    return index >= 0 && index < N;
}

} // namespace

bool TForm2::SetupPort()
{
    const int index = Form1->SEtCom->ItemIndex();
    // No selection (-1) or an index above 7 falls back to the first port. The driver counts from 0
    // and the name from 1: index 2 is "Com3".
    const int port = (index >= 0 && index <= 7) ? index : 0;
    CommPortDriver->SetComPort(port);
    const QString n = rtl::IntToStr(port + 1);

    if (ForceDefaultComm == 1) {
        CommPortDriver->SetComPortSpeed(9600);
        CommPortDriver->SetComPortParity(TCommPortDriver::TParity::None);
    } else {
        const int speed = Form1->ComboBdRate->ItemIndex();
        // An index outside the table leaves the driver's present speed in place; the parity below
        // is handled likewise.
        if (inTable(kSpeeds, speed))
            CommPortDriver->SetComPortSpeed(kSpeeds[speed]);
        const int parity = Form1->ComboPar->ItemIndex();
        if (inTable(kParities, parity))
            CommPortDriver->SetComPortParity(kParities[parity]);
    }
    CommPortDriver->SetComPortDataBits(8);
    CommPortDriver->SetComPortStopBits(TCommPortDriver::TStopBits::One);
    CommPortDriver->SetComPortHwHandshaking(TCommPortDriver::THwHandshaking::None);
    CommPortDriver->SetComPortSwHandshaking(TCommPortDriver::TSwHandshaking::None);

    CommOK = CommPortDriver->OpenPort() ? 1 : 0;
    // The port's actual state decides here, not the result of OpenPort, which goes only to CommOK.
    // The name is stored only once the port is open.
    if (CommPortDriver->IsPortOpen()) {
        settings::WriteComPort(QStringLiteral("Com") + n);
        return true;
    }
    dialogs::ShowMessage(QStringLiteral("Není možno inicializovat comm ") + n);
    return false;
}

void TForm2::ClosePort()
{
    CommPortDriver->ClosePort();
}
