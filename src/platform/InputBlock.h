#pragma once

#include <initializer_list>
#include <vector>

#include <QPointer>
#include <QWidget>

// Keeps controls inside a window, and whatever they contain, from taking the
// operator's input while an operation runs, as disabled controls, and enables
// them again when it ends. The state that the program gives a contained control
// meanwhile is its own and shows once the block ends.
//
// Blocking runs no exit: a focus that sits inside a blocked control waits on
// its window meanwhile, where the window's own activation cannot hand it to
// another control, and comes back to the control when the block ends, unless
// the operator has put it elsewhere or the control can no longer take it.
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
        QPointer<QWidget> focus;    // the window's focus, when inside the control
    };
    std::vector<Held> held_;
};
