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

// The window's active control becomes the one that holds its focus now; with
// none, the next control to take the focus becomes active without an exit.
// For a focus that the program took away from a control without moving it.
void Resync(QWidget *window);

// Whether the mouse press that has just moved the focus onto `control` ran an
// exit whose check showed a box; the answer is given once. The pressed
// control then drops the press, as the box would have taken the mouse away.
bool TakeBoxShownOnPress(const QWidget *control);

} // namespace exits
