#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

class QButtonGroup;

// Controls with the behaviour the window handlers rely on: a change handler
// runs for the operator's edits and picks only (and, for an edit, when the
// program sets a different text); setting a text from code never opens,
// completes or selects anything by itself.

// Editable combo box. Change() fires when the operator picks an item or edits
// the text, never when the program sets or clears it.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &text);      // no Change()
    int ItemIndex() const;                   // -1 when no item is chosen
    void SetItemIndex(int index);            // text follows the item; no Change()
    void Clear();                            // empties the list and the text
    void AddItem(const QString &text);
    void SetItems(const QStringList &items); // keeps the text
    QStringList Items() const;

signals:
    void Change();
};

// Edit. Change() fires whenever the text actually changes, by the operator or
// by the program.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &text);

signals:
    void Change();
};

// Radio group with an item index; Click() fires when the operator chooses an
// item.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    void SetItems(const QStringList &items);
    int ItemIndex() const;                   // -1 when none is chosen
    void SetItemIndex(int index);            // no Click()

signals:
    void Click();

private:
    QButtonGroup *group_;
};

// Button that drops a click whose press moved the focus out of a field whose
// exit check answered with a message (the box took the mouse away).
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);
};

// A control takes the focus only when it is shown and enabled in a shown
// window.
bool CanFocus(const QWidget *control);
// Moves the focus to the control when it can take it.
void SetFocusIfCan(QWidget *control);
// The control's own visibility, whatever its window's.
inline bool IsShown(const QWidget *control) { return !control->isHidden(); }
