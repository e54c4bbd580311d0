/*
 * Keeps the port selector in step with the stored port name; a click only clears PortSetUp, as
 * SetupPort reads the selector itself.
 */
#include "link/PortChoice.h"

#include "link/LinkState.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "ui/MainWindow.h"

void RestorePortChoice()
{
    Form1->SEtCom->SetItemIndex(0);
    const QString stored = settings::ReadComPort();
    for (int port = 0; port < 8; ++port)
        if (stored == QStringLiteral("Com") + rtl::IntToStr(port + 1))
            Form1->SEtCom->SetItemIndex(port);
}

void TForm1::SEtComClick(QObject *)
{
    PortSetUp = 0;
}
