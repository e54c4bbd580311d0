#include "platform/ExitHandlers.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "platform/Dialogs.h"
#include "platform/Guard.h"

namespace exits {
namespace {

class Tracker final : public QObject {
public:
    Tracker()
    {
        connect(qApp, &QApplication::focusChanged, this, &Tracker::focusChanged);
        qApp->installEventFilter(this);
    }

    void watch(QWidget *control, std::function<void()> onExit)
    {
        // Watching a control again replaces its handler. The key is a bare pointer, so the entry
        // must go with the control; otherwise a new widget at the same address would inherit the
        // handler.
        handlers_.insert(control, std::move(onExit));
        connect(control, &QObject::destroyed, this, [this, control] { handlers_.remove(control); });
    }

    bool running() const { return running_; }

    void moveFocusQuietly(QWidget *control)
    {
        quiet_ = true;
        control->setFocus(Qt::OtherFocusReason);
        quiet_ = false;
        // Set here, not from the signal, which an inactive window never sends.
        remember(control->window(), controlOf(control));
    }

    bool takeBoxShownOnPress(const QWidget *control)
    {
        // The null test keeps a null argument from matching an empty pressTarget_.
        const bool shown = control && control == pressTarget_;
        if (shown)
            pressTarget_ = nullptr;
        return shown;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The focus-in event precedes the focusChanged signal and carries the
        // reason that the signal lacks.
        if (event->type() == QEvent::FocusIn)
            lastReason_ = static_cast<QFocusEvent *>(event)->reason();
        // False lets the event travel on; the filter only looks.
        return false;
    }

private:
    // The watched control that owns the widget, or the widget itself.
    QWidget *controlOf(QWidget *widget) const
    {
        // The climb ends at the window itself, so a control in a dialog is not taken for part of a
        // watched control in the parent window. For the line edit inside a watched combo box it
        // returns the combo box.
        for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (handlers_.contains(w))
                return w;
        return widget;
    }

    void remember(QWidget *window, QWidget *active)
    {
        if (!active_.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] { active_.remove(window); });
        active_[window] = active;
    }

    void focusChanged(QWidget *, QWidget *now)
    {
        if (running_ || quiet_ || !now)
            return;
        QWidget *window = now->window();
        QWidget *entered = controlOf(now);
        auto it = active_.find(window);
        if (it == active_.end()) {
            remember(window, entered);
            return;
        }
        QPointer<QWidget> left = it.value();
        if (left == entered)
            return;
        it.value() = entered;
        if (left && left->window() == window && handlers_.contains(left))
            runExit(left, entered, window);
    }

    void runExit(QWidget *left, QWidget *entered, QWidget *window)
    {
        const bool byMouse = lastReason_ == Qt::MouseFocusReason;
        // A copy, because the handler may destroy its own control, which removes the entry from
        // handlers_ during the call.
        const std::function<void()> handler = handlers_.value(left);
        QPointer<QWidget> target = entered;
        QPointer<QWidget> win = window;
        const unsigned boxesBefore = dialogs::boxesShown();
        running_ = true;
        guarded(handler);
        running_ = false;
        // Whatever the handler did with the focus, the window's active control
        // is now the one holding its focus.
        if (win) {
            // A window remembers its focus widget even while another window is active; when it has
            // none, the entered control is kept.
            QWidget *focus = win->focusWidget();
            active_[win] = focus ? controlOf(focus) : target.data();
        }
        // A counter going from 3 to 4 during a mouse-driven exit marks the entered control; the
        // same exit by the Tab key marks nothing.
        pressTarget_ = byMouse && dialogs::boxesShown() != boxesBefore ? target : nullptr;
        // The answer belongs to the press being delivered now, not to a later one.
        if (pressTarget_)
            QMetaObject::invokeMethod(this, [this] { pressTarget_ = nullptr; }, Qt::QueuedConnection);
    }

    QHash<QWidget *, std::function<void()>> handlers_;
    QHash<QWidget *, QPointer<QWidget>> active_; // window -> its active control
    QPointer<QWidget> pressTarget_;
    Qt::FocusReason lastReason_ = Qt::OtherFocusReason;
    bool running_ = false;
    bool quiet_ = false;
};

Tracker &tracker()
{
    // Lives with the application object.
    static QPointer<Tracker> instance;
    // The pointer clears itself when the application object deletes the tracker, so a later
    // application object gets a new one.
    if (!instance) {
        instance = new Tracker;
        instance->setParent(qApp);
    }
    return *instance;
}

} // namespace

void Watch(QWidget *control, std::function<void()> onExit)
{
    tracker().watch(control, std::move(onExit));
}

bool Running()
{
    return tracker().running();
}

void MoveFocusQuietly(QWidget *control)
{
    tracker().moveFocusQuietly(control);
}

bool TakeBoxShownOnPress(const QWidget *control)
{
    return tracker().takeBoxShownOnPress(control);
}

} // namespace exits
