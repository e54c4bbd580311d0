/*
 * Runs register reads and writes in the transmitter's power-up service window. The button handlers
 * ask for confirmation, then a request goes out while ForceDefaultComm holds the line at its
 * default settings. CommOK records whether a reply came, and a reply that refuses the command is
 * reported separately.
 */
#include "transmitter/ServiceWindow.h"

#include <QString>

#include "link/LinkState.h"
#include "link/LinkWindow.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/TransferScope.h"
#include "ui/MainWindow.h"

namespace {

const QString PowerOnConfirm = QStringLiteral(" a potvrďte do 2 sekund po zapnutí !!!");

QString notDoneText()
{
    return QStringLiteral("Příkaz nebyl proveden !!!");
}

// Holds the line at 9600 baud without parity for the request in its scope.
class DefaultCommScope {
public:
    DefaultCommScope() { ForceDefaultComm = 1; }
    // Clears the flag on every way out of the scope, exceptions included. It does not restore an
    // earlier value, so these scopes must not be nested.
    ~DefaultCommScope() { ForceDefaultComm = 0; }
    DefaultCommScope(const DefaultCommScope &) = delete;
    DefaultCommScope &operator=(const DefaultCommScope &) = delete;
};

} // namespace

namespace service {

bool ConfirmRead()
{
    return dialogs::ConfirmYesNo(QStringLiteral("Vypněte napájení") + PowerOnConfirm);
}

bool ConfirmWrite()
{
    return dialogs::ConfirmYesNo(QStringLiteral("Vypněte napájení, odstraňte propojku WRITE PROTECT")
                                 + PowerOnConfirm);
}

ReadResult ReadRegisters(TFrameBuf &Data, Word Reg, Word Count)
{
    Byte len = 0;
    bool answered = false;
    {
        // The inner block releases the line settings before a message box can wait for the
        // operator.
        const DefaultCommScope line;
        answered = Form2->ReadHoldingRegisters(Data, mem::ServiceSlaveAddress, Reg, Count, len);
    }
    CommOK = answered;
    if (!answered)
        return ReadResult::NoReply;
    // An exception reply carries one byte, the exception code: no register
    // value must be taken from it.
    if (len < 2 * Count) {
        dialogs::ShowMessage(notDoneText());
        return ReadResult::NotDone;
    }
    return ReadResult::Done;
}

void WriteRegister(TForm1 &form, QWidget *button, Word reg, const std::function<Byte()> &value)
{
    if (form.EdModbAddr->Text().isEmpty()) {
        dialogs::ShowMessage(QStringLiteral("Není vyplněna adresa MODBUS."));
        SetFocusIfCan(form.EdModbAddr);
        return;
    }
    form.EdSendData->SetText(QString());
    form.EdRecData->SetText(QString());
    // Must come before value() is called, since the address button's function returns the ModbAddr
    // set here. The address is taken over even if the operator then answers No.
    form.EdModbAddrExit(form.EdModbAddr);
    if (!ConfirmWrite())
        return;

    bool answered = false;
    Byte excFlag = 0;
    {
        // The button is enabled again when this block ends, before any message about the result.
        const ButtonDisabledScope running(button);
        TFrameBuf registerValue{};
        registerValue[0] = 0;
        registerValue[1] = value();
        const DefaultCommScope line;
        answered = Form2->WriteSingleRegister(mem::ServiceSlaveAddress, reg, registerValue, excFlag);
    }
    // An exception reply still counts as working communication, so CommOK is true for it and the
    // refusal is reported through excFlag.
    CommOK = answered;
    if (answered && excFlag == 1)
        dialogs::ShowMessage(notDoneText());
}

} // namespace service
