#include "link/LinkWindow.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "transmitter/Corrections.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/MemoryWrites.h"
#include "transmitter/WireSingles.h"
#include "ui/MainWindow.h"

// Both correction buttons leave the port open and the progress bar alone.

void TForm1::Button8Click(QObject *Sender)
{
    if (korekcePV->Text().isEmpty()) {
        dialogs::ShowMessage(QString::fromUtf8(ZpravaChybiKorekcePV));
        SetFocusIfCan(korekcePV);
        return;
    }
    // A text that does not convert has been reported; the correction held
    // before it is written.
    korekcePVExit(Sender);
    const Single correction = singleOf(KorekcePVHod);
    if (!ZapisSingly(mem::PvCorrection.address, &correction, 1))
        return;
    Form2->SendCommand44();
}

void TForm1::Button1Click(QObject *Sender)
{
    if (KorParR->Text().isEmpty()) {
        dialogs::ShowMessage(QString::fromUtf8(ZpravaChybiParazitniOdpor));
        SetFocusIfCan(KorParR);
        return;
    }
    // The value stays in the program (and in the configuration file); the
    // transmitter only gets the command.
    KorParRExit(Sender);
    Form2->SendCommand44();
}
