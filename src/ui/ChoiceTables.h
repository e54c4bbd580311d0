#pragma once

#include <QStringList>

// The items of the choice boxes that are checked when left.
QStringList FaultCurrentChoices();
QStringList ColdJunctionChoices();
