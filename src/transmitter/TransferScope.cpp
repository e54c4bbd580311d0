/*
 * Does a transfer's clean-up in destructors; the derived body runs before the base destructor,
 * which fixes their order.
 */
#include "transmitter/TransferScope.h"

#include <QWidget>

#include "link/LinkWindow.h"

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
    Form2->ClosePort();
}
