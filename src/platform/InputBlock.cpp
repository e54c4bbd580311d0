#include "platform/InputBlock.h"

#include "platform/ExitHandlers.h"
#include "platform/Widgets.h"

InputBlock::InputBlock(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls) {
        QWidget *window = control->window();
        QWidget *focus = window->focusWidget();
        const bool focusInside = focus && (focus == control || control->isAncestorOf(focus));
        held_.push_back({control, !control->testAttribute(Qt::WA_ForceDisabled), window,
                         focusInside ? focus : nullptr});
    }
    // Disabling a control that holds the focus would hand it to the next
    // control and so run an exit; a focus taken away first goes nowhere.
    for (const Held &h : held_) {
        if (h.focus)
            h.focus->clearFocus();
        h.control->setEnabled(false);
    }
}

InputBlock::~InputBlock()
{
    for (auto h = held_.rbegin(); h != held_.rend(); ++h)
        if (h->control)
            h->control->setEnabled(h->ownEnabled);
    for (const Held &h : held_) {
        if (!h.focus || !h.window)
            continue;
        if (!h.window->focusWidget() && CanFocus(h.focus))
            h.focus->setFocus(Qt::OtherFocusReason);
        // A focus that could not come back leaves no control to exit later.
        exits::Resync(h.window);
    }
}
