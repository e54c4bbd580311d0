#pragma once

#include <initializer_list>

#include <QWidget>

// Rows of the configuration tab are switched as a whole: shown means visible
// and enabled, hidden means invisible and disabled.
using ControlList = std::initializer_list<QWidget *>;

inline void ShowControls(ControlList controls)
{
    for (QWidget *c : controls)
        c->setVisible(true);
    for (QWidget *c : controls)
        c->setEnabled(true);
}

inline void HideControls(ControlList controls)
{
    for (QWidget *c : controls)
        c->setVisible(false);
    for (QWidget *c : controls)
        c->setEnabled(false);
}

inline void EnableControls(ControlList controls)
{
    for (QWidget *c : controls)
        c->setEnabled(true);
}

inline void DisableControls(ControlList controls)
{
    for (QWidget *c : controls)
        c->setEnabled(false);
}
