/*
 * Ties a transfer's button lock and port closing to object lifetime.
 */
#include "transmitter/TransferScope.h"

#include <QWidget>

#include "curves/TableWindow.h"
#include "link/LinkWindow.h"
#include "ui/MainWindow.h"

ButtonDisabledScope::ButtonDisabledScope(QWidget *button) : button_(button)
{
    button_->setEnabled(false);
}

ButtonDisabledScope::~ButtonDisabledScope()
{
    button_->setEnabled(true);
}

ClosingTransferScope::~ClosingTransferScope()
{
    // Runs before the base destructor, so the port closes while the button is still disabled.
    Form2->ClosePort();
}

EntriesBlocked::EntriesBlocked() : InputBlock({Form1->TabSheet1, Form1->TabSheet5, Form4->OK})
{
}
