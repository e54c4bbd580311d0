#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/Guard.h"

class QButtonGroup;

// Controls with the behaviour the window handlers rely on: a change handler
// runs for the operator's edits and picks only (and, for an edit, when the
// program sets a different text); setting a text from code never opens,
// completes or selects anything by itself.
//
// Events are signals without arguments; bind a handler with OnEvent (below),
// which runs it guarded. Exit() is emitted when the focus moves from the
// control to another control of its window (platform/ExitHandlers.h).

// Editable combo box. Change() fires when the operator picks an item (popup,
// arrow keys) or edits the text, never when the program sets or clears it.
// The text and the item index are independent: setting a text selects no item.
class TComboBox : public QComboBox {
    Q_OBJECT
    // For the layout file: the list, then the chosen item, then the text.
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QString text READ Text WRITE SetText)
public:
    explicit TComboBox(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &text);      // no Change()
    int ItemIndex() const;                   // -1 when no item is chosen
    void SetItemIndex(int index);            // text follows the item; no Change()
    void Clear();                            // empties the list and the text
    void AddItem(const QString &text);       // keeps the text and the item index
    void SetItems(const QStringList &items); // keeps the text; no item chosen
    QStringList Items() const;

signals:
    void Change();
    void Exit();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// Edit. Change() fires whenever the text actually changes, by the operator or
// by the program.
class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int typedLimit READ TypedLimit WRITE SetTypedLimit)
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &text);

    // Limits what the operator types; the program may still set a longer
    // text (a file name copied into the note field).
    int TypedLimit() const { return typedLimit_; }
    void SetTypedLimit(int limit);

signals:
    void Change();
    void Exit();

private:
    int typedLimit_ = 0;
};

// Radio group with an item index; Click() fires when the operator chooses
// another item.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    void SetItems(const QStringList &items);
    QStringList Items() const;
    int ItemIndex() const;                   // -1 when none is chosen
    void SetItemIndex(int index);            // no Click()

signals:
    void Click();

private:
    QButtonGroup *group_;
    int index_ = -1;
};

// Button. Click() fires on a click or on the keyboard. A press that moved the
// focus out of a field whose exit check answered with a message is dropped
// (the box took the mouse away).
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// Binds a handler to a control's event; the handler runs guarded.
template <class Control, class Handler>
void OnEvent(Control *control, void (Control::*event)(), QObject *context, Handler handler)
{
    QObject::connect(control, event, context, [handler]() mutable { guarded(handler); });
}

// A control takes the focus only when it is shown and enabled in a shown
// window.
bool CanFocus(const QWidget *control);
// Moves the focus to the control when it can take it.
void SetFocusIfCan(QWidget *control);
// The control's own visibility, whatever its window's.
inline bool IsShown(const QWidget *control) { return !control->isHidden(); }
