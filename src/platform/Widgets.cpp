/*
 * Adapts Qt widgets so that they report through Change, Click and Exit, and so that lists and
 * radio groups are driven by an item index with -1 for no choice. The setters of the combo box and
 * the radio group change the state without reporting it, whereas TEdit also reports text set by
 * the program. The combo box and the edit register with exits::Watch a callback that emits Exit;
 * the combo box and the button ask exits::TakeBoxShownOnPress before they handle a mouse press.
 */
#include "platform/Widgets.h"

#include <QValidator>

#include <QButtonGroup>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/ExitHandlers.h"

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    // Must come first: lineEdit() is null until the box is editable, and the calls below rely on
    // it.
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt matches the typed text against the items when the edit ends (Return,
    // focus out) and reports a match as a pick; only real picks count here.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    disconnect(lineEdit(), SIGNAL(returnPressed()), this, nullptr);
    // activated and textEdited come from the user's picks and typing, not from setCurrentIndex()
    // or setText(), so the setters below raise no Change.
    connect(this, &QComboBox::activated, this, &TComboBox::Change);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TComboBox::Change);
    exits::Watch(this, [this] { emit Exit(); });
}

QString TComboBox::Text() const
{
    return lineEdit()->text();
}

// Leaves the current index alone, so ItemIndex() may name an item whose text differs from Text().
void TComboBox::SetText(const QString &text)
{
    lineEdit()->setText(text);
}

int TComboBox::ItemIndex() const
{
    return currentIndex();
}

void TComboBox::SetItemIndex(int index)
{
    // An index out of range means no choice; itemText(-1) is empty, so the text is cleared with
    // it.
    if (index < -1 || index >= count())
        index = -1;
    setCurrentIndex(index);
    lineEdit()->setText(itemText(index));
}

void TComboBox::Clear()
{
    clear();
    lineEdit()->clear();
}

// With index -1 and "abc" typed, the first item would move the box to index 0 and replace the
// text. The index is put back first and the text last, because setCurrentIndex() overwrites the
// text.
void TComboBox::AddItem(const QString &text)
{
    // Qt chooses the first item of a list that was empty; this box does not.
    const QString kept = Text();
    const int index = currentIndex();
    addItem(text);
    if (currentIndex() != index)
        setCurrentIndex(index);
    lineEdit()->setText(kept);
}

// The typed text survives but the choice does not: the index is -1 afterwards even when the text
// equals one of the new items.
void TComboBox::SetItems(const QStringList &items)
{
    const QString kept = Text();
    clear();
    addItems(items);
    setCurrentIndex(-1);
    lineEdit()->setText(kept);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TComboBox::mousePressEvent(QMouseEvent *event)
{
    // When this returns true the press is used up here; the base class does not see it and the
    // list does not open.
    if (exits::TakeBoxShownOnPress(this)) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel over a box that has not the focus scrolls nothing: it must not
    // pick an item behind the operator's back.
    if (!hasFocus()) {
        // An ignored wheel event goes on to the parent, so a scrolling area around the box can
        // still use it.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TEdit::Change);
    exits::Watch(this, [this] { emit Exit(); });
}

void TEdit::SetText(const QString &text)
{
    // setText() with an equal text would still move the cursor and drop the selection and the undo
    // history.
    if (text != this->text())
        setText(text);
}

namespace {

// Refuses typing that would make the text longer than the limit; a longer
// text set by the program can still be shortened.
class TypedLengthValidator final : public QValidator {
public:
    // Starts from the length of the text already present, so an overlong text can be shortened
    // from the first key on.
    TypedLengthValidator(QLineEdit *edit, int limit) : QValidator(edit), limit_(limit), length_(edit->text().size())
    {
        // Follows program changes as well as typing, so validate() compares with the text as it
        // stood before the key.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { length_ = text.size(); });
    }
    State validate(QString &input, int &) const override
    {
        // With limit 5 and 8 characters present, an input of 7 is accepted and one of 8 or 9 is
        // refused.
        return input.size() <= limit_ || input.size() < length_ ? Acceptable : Invalid;
    }

private:
    int limit_;
    int length_;
};

} // namespace

void TEdit::SetTypedLimit(int limit)
{
    typedLimit_ = limit;
    // A validator judges typing only; setText() bypasses it.
    setValidator(new TypedLengthValidator(this, limit));
}

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    // A click on the button already chosen reports nothing. index_ is set before Click, so a
    // handler that calls ItemIndex() gets the new choice.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == index_)
            return;
        index_ = id;
        emit Click();
    });
}

// Replaces the buttons and keeps the choice where it still fits: index 4 with 3 new items becomes
// 2, an empty list gives -1, and -1 stays -1.
void TRadioGroup::SetItems(const QStringList &items)
{
    const QList<QAbstractButton *> old = group_->buttons();
    for (QAbstractButton *button : old) {
        group_->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        // The id equals the item's position; SetItemIndex() and the click handler depend on that.
        group_->addButton(button, i);
        layout()->addWidget(button);
    }
    SetItemIndex(index_ < items.size() ? index_ : int(items.size()) - 1);
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (QAbstractButton *button : group_->buttons())
        items << button->text();
    return items;
}

int TRadioGroup::ItemIndex() const
{
    return index_;
}

void TRadioGroup::SetItemIndex(int index)
{
    const QList<QAbstractButton *> buttons = group_->buttons();
    if (index < -1 || index >= buttons.size())
        index = -1;
    index_ = index;
    // An exclusive group does not let its checked button be unchecked, so index -1 could not clear
    // the group without this. setChecked() raises no idClicked, hence no Click.
    group_->setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        group_->button(i)->setChecked(i == index);
    group_->setExclusive(true);
}

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &TButton::Click);
}

void TButton::mousePressEvent(QMouseEvent *event)
{
    // Without the base class seeing the press, the button does not go down and no Click follows.
    if (exits::TakeBoxShownOnPress(this)) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

// Null gives false. isVisible() is also false when a parent is hidden, so a control on a hidden
// page does not qualify.
bool CanFocus(const QWidget *control)
{
    return control && control->isVisible() && control->isEnabled();
}

void SetFocusIfCan(QWidget *control)
{
    if (CanFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}
