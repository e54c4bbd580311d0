/*
 * Handles the MODBUS address edit and its read and write buttons. Leaving the edit turns its
 * hexadecimal text into ModbAddr, the slave address of later requests. Both buttons go through the
 * service window requests and reuse that same conversion, so the edit and ModbAddr are brought
 * together in one place.
 */
#include "link/LinkState.h"
#include "link/WireEncoding.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/ServiceWindow.h"
#include "ui/MainWindow.h"

namespace {

// Data byte of the address register's low byte.
constexpr int AddressLowByte = 1;

} // namespace

void TForm1::EdModbAddrExit(QObject *)
{
    const QString text = EdModbAddr->Text();
    if (text.isEmpty()) {
        dialogs::ShowMessage(QStringLiteral("Není vyplněna adresa MODBUS"));
        SetFocusIfCan(EdModbAddr);
        return;
    }
    // Only the low byte of the entered number is kept: 1F7 becomes F7.
    ModbAddr = static_cast<Byte>(HexToWord(text) & 0xFF);
}

void TForm1::ButRdModbAddrClick(QObject *)
{
    EdModbAddr->SetText(QString());
    EdSendData->SetText(QString());
    EdRecData->SetText(QString());
    if (!service::ConfirmRead())
        return;

    // The boxes show the service line's settings only during the request; the operator's own
    // choice is put back before the result is handled.
    const int baudItem = ComboBdRate->ItemIndex();
    const int parityItem = ComboPar->ItemIndex();
    ComboBdRate->SetItemIndex(service::Item9600Bd);
    ComboPar->SetItemIndex(service::ItemNoParity);
    TFrameBuf data{};
    const service::ReadResult result = service::ReadRegisters(data, mem::RegisterModbusAddress, 1);
    ComboBdRate->SetItemIndex(baudItem);
    ComboPar->SetItemIndex(parityItem);

    switch (result) {
    case service::ReadResult::Done:
        EdModbAddr->SetText(ByteToHex(data[AddressLowByte]));
        // Setting the text does not by itself set ModbAddr here, so the exit handler is called to
        // take the address over.
        EdModbAddrExit(EdModbAddr);
        break;
    case service::ReadResult::NotDone:
        // The slave address stays what it was, and the edit shows it again.
        EdModbAddr->SetText(ByteToHex(ModbAddr));
        break;
    case service::ReadResult::NoReply:
        break;
    }
}

void TForm1::ButWrModbAddrClick(QObject *)
{
    // ModbAddr is read when WriteRegister calls the function, after it has converted the edit, so
    // a newly typed address is the one written.
    service::WriteRegister(*this, ButWrModbAddr, mem::RegisterModbusAddress, [] { return ModbAddr; });
}
