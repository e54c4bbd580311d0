#include <optional>

#include "shared/CodeTables.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/ServiceWindow.h"
#include "ui/MainWindow.h"

namespace {

// Data bytes of the low bytes of the baud-rate and parity registers.
constexpr int BaudRateLowByte = 1;
constexpr int ParityLowByte = 3;

// Chooses the box's item that shows the code's text; a code without a text
// leaves the box as it is.
void chooseItem(TComboBox *box, const std::optional<QString> &text)
{
    if (!text)
        return;
    const int item = box->Items().indexOf(*text);
    if (item >= 0)
        box->SetItemIndex(item);
}

// The code of the box's chosen item; 0 when no item is chosen.
Byte chosenCode(const TComboBox *box, std::optional<Byte> (*code)(const QString &))
{
    const int item = box->ItemIndex();
    if (item < 0)
        return 0;
    return code(box->Items().at(item)).value_or(0);
}

} // namespace

void TForm1::ButRdComParClick(QObject *)
{
    ComboBdRate->SetText(QString());
    ComboPar->SetText(QString());
    EdSendData->SetText(QString());
    EdRecData->SetText(QString());
    if (!service::ConfirmRead())
        return;

    ComboBdRate->SetItemIndex(service::Item9600Bd);
    ComboBdRate->SetText(QString());
    ComboPar->SetItemIndex(service::ItemNoParity);
    ComboPar->SetText(QString());
    TFrameBuf data{};
    if (service::ReadRegisters(data, mem::RegisterBaudRate, 2) != service::ReadResult::Done)
        return;
    chooseItem(ComboBdRate, codes::baudRateText(data[BaudRateLowByte]));
    chooseItem(ComboPar, codes::parityText(data[ParityLowByte]));
}

void TForm1::ButWrBdRateClick(QObject *)
{
    service::WriteRegister(*this, ButWrBdRate, mem::RegisterBaudRate,
                           [this] { return chosenCode(ComboBdRate, codes::baudRateCode); });
}

void TForm1::ButWrParClick(QObject *)
{
    service::WriteRegister(*this, ButWrPar, mem::RegisterParity,
                           [this] { return chosenCode(ComboPar, codes::parityCode); });
}
