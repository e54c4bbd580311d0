#pragma once

#include <QString>

// The configuration text file: one configuration as keyed lines after a
// heading and an empty line, in code page 1250 with CR LF line ends.

// The keyed lines in the order of the file.
enum class ConfigKey {
    Input,
    LowerLimit,
    UpperLimit,
    Unit,
    Linearization,
    Damping,
    FaultCurrent,
    Connection,
    ParasiticResistance,
    PvCorrection,
    PointsFile,
};

// The first line of the file.
QString ConfigHeading();
// The key of a line, with its colon and the blank after it.
QString KeyText(ConfigKey key);

// The input types whose files hold the connection and the two corrections;
// the only ones a load accepts.
bool IsResistiveInput(const QString &name);
// The unit texts and linearization texts a load takes into their boxes.
bool IsAcceptedUnit(const QString &unit);
bool IsAcceptedLinearization(const QString &linearization);
