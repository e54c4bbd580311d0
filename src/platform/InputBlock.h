#pragma once

#include <initializer_list>
#include <vector>

#include <QPointer>
#include <QWidget>

// Keeps controls, and whatever they contain, from taking the operator's
// input while an operation runs, as disabled controls, and enables them again
// when it ends. The state that the program gives a contained control
// meanwhile is its own and shows once the block ends.
//
// Blocking runs no exit: a focus that sat inside a blocked control leaves it
// for no other control, and comes back to it when the block ends, unless the
// operator has put it elsewhere meanwhile or the control can no longer take
// it.
class InputBlock {
public:
    explicit InputBlock(std::initializer_list<QWidget *> controls);
    ~InputBlock();
    InputBlock(const InputBlock &) = delete;
    InputBlock &operator=(const InputBlock &) = delete;

private:
    struct Held {
        QPointer<QWidget> control;
        bool ownEnabled;            // as the program had set it
        QPointer<QWidget> window;
        QPointer<QWidget> focus;    // the window's focus, when inside the control
    };
    std::vector<Held> held_;
};
