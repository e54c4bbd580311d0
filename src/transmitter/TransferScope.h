#pragma once

#include "platform/InputBlock.h"

class QWidget;

// Keeps a transfer's button disabled while the transfer runs and enables it
// again however the transfer ends, an error that nothing caught included.
class ButtonDisabledScope {
public:
    explicit ButtonDisabledScope(QWidget *button);
    ~ButtonDisabledScope();
    ButtonDisabledScope(const ButtonDisabledScope &) = delete;
    ButtonDisabledScope &operator=(const ButtonDisabledScope &) = delete;

private:
    QWidget *button_;
};

// The same for a transfer that closes the serial port at its end: the port is
// closed first, then the button is enabled.
class ClosingTransferScope : public ButtonDisabledScope {
public:
    explicit ClosingTransferScope(QWidget *button) : ButtonDisabledScope(button) {}
    ~ClosingTransferScope();
};

// What a configuration write sends and what a configuration read shows stay
// as they are while it runs: the configuration and communication tabs take
// no input until it ends, nor does the OK of the linearization-table window,
// which fills the file name and the note. The rest of that window changes
// neither.
class EntriesBlocked : public InputBlock {
public:
    EntriesBlocked();
};
