#pragma once

#include <functional>

class QWidget;

// Exit events: a control's exit handler runs when the focus moves from it to
// another control of the same window. A message box, a dialog, a popup or
// another window taking the focus is no exit, and neither is the focus coming
// back from it. Focus moves made while an exit handler runs (a handler that
// puts the focus back) run no further exit; afterwards the window's active
// control is whatever holds its focus then.
namespace exits {

// Makes the control take part: onExit runs whenever the focus leaves it for
// another control of its window. The focus may also sit in a child of the
// control (the text part of a combo box); moves inside it are no exit.
void Watch(QWidget *control, std::function<void()> onExit);

// True while an exit handler runs.
bool Running();

// Moves the focus to the widget without an exit of the control it leaves;
// the widget becomes its window's active control, also in a window that is
// not active.
void MoveFocusQuietly(QWidget *control);

// Whether the mouse press that has just moved the focus onto `control` ran an
// exit whose check showed a box; the answer is given once. The pressed
// control then drops the press, as the box would have taken the mouse away.
bool TakeBoxShownOnPress(const QWidget *control);

} // namespace exits
