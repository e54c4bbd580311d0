#pragma once

#include <QString>

class QWidget;
class TComboBox;

// What an operator does on the main window: click into a control (the focus
// moves there, running the exit of the control left), pick a list item, type,
// and leave a field for the user-note field, which has no checks of its own.
namespace op {

// Clicks into the control; true when it then holds the focus (false when it
// cannot take it, or when the exit check of the control left kept it).
bool ClickInto(QWidget *control);
// Opens the box's list and clicks the item.
bool Pick(TComboBox *box, const QString &item);
// Clicks into the field and types the text over what it held; an empty text
// deletes what it held.
bool Type(QWidget *field, const QString &text);
// Types the text and leaves the field; true when the focus left it.
bool Enter(QWidget *field, const QString &text);
// Moves the focus to the user-note field.
bool Leave();

// The text with '.' turned into the regional separator.
QString Regional(QString text);

} // namespace op
