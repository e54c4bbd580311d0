#pragma once

#include <QPointer>
#include <QWidget>

// Keeps a button disabled while its action runs and gives it back the state
// it had, however the action ends: a button the window holds disabled stays
// disabled.
class ButtonBusy {
public:
    explicit ButtonBusy(QWidget *button) : button_(button), wasEnabled_(button->isEnabled())
    {
        button->setEnabled(false);
    }
    ~ButtonBusy()
    {
        if (button_)
            button_->setEnabled(wasEnabled_);
    }
    ButtonBusy(const ButtonBusy &) = delete;
    ButtonBusy &operator=(const ButtonBusy &) = delete;

private:
    QPointer<QWidget> button_;
    bool wasEnabled_;
};
