/*
 * Disables a group of controls for the lifetime of one object and undoes it on destruction,
 * parking a focus found inside them on the window in between.
 */
#include "platform/InputBlock.h"

#include "platform/ExitHandlers.h"
#include "platform/Widgets.h"

namespace {

bool holds(const QWidget *control, const QWidget *widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

} // namespace

InputBlock::InputBlock(std::initializer_list<QWidget *> controls)
{
    // Everything is recorded before the first change, since parking the focus would hide it from a
    // later entry.
    for (QWidget *control : controls) {
        QWidget *focus = control->window()->focusWidget();
        // The attribute holds the control's own setting; isEnabled is also false under a disabled
        // parent, and restoring that would leave the control disabled for good.
        held_.push_back({control, !control->testAttribute(Qt::WA_ForceDisabled),
                         holds(control, focus) ? focus : nullptr});
    }
    for (const Held &h : held_) {
        // Disabling a control that holds the focus would hand it to the next
        // control and so run an exit.
        if (h.focus)
            exits::MoveFocusQuietly(h.control->window());
        h.control->setEnabled(false);
    }
}

InputBlock::~InputBlock()
{
    for (auto h = held_.rbegin(); h != held_.rend(); ++h)
        if (h->control)
            h->control->setEnabled(h->ownEnabled);
    // A separate pass, because a widget takes focus only once all its ancestors are enabled.
    for (const Held &h : held_) {
        if (!h.focus || !h.control)
            continue;
        QWidget *window = h.control->window();
        QWidget *now = window->focusWidget();
        if ((!now || now == window) && CanFocus(h.focus))
            exits::MoveFocusQuietly(h.focus);
    }
}
