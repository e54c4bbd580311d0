#pragma once

#include <QMetaType>
#include <QString>

#include "shared/Types.h"

// The configuration-tab state that the range choice and the range values read,
// as a test row sets it up: the texts of the combo boxes and the range fields
// and the values the field checks would have stored. apply() puts it in place
// without running any handler.
struct RangeSetup {
    QString input;
    QString linearization;
    QString connection;
    Extended begin = 0;
    Extended end = 0;
    Extended resistor = 0;  // SnOdporHod
    Extended divider = 1;   // DelPomerHod
    Extended total = 0;     // CelkovyOdporHod
    Extended slope = 0;     // SmerniceTab of a points table
    Extended offset = 0;    // PosunTab
    Byte unit = 0;          // ZvolenaJednotka

    RangeSetup &range(Extended b, Extended e) { begin = b; end = e; return *this; }
    RangeSetup &wires(const QString &c) { connection = c; return *this; }
    RangeSetup &sensingResistor(Extended r) { resistor = r; return *this; }
    RangeSetup &dividerRatio(Extended d) { divider = d; return *this; }
    RangeSetup &maximum(Extended m) { total = m; return *this; }
    RangeSetup &line(Extended s, Extended o) { slope = s; offset = o; return *this; }
    RangeSetup &chosenUnit(Byte u) { unit = u; return *this; }

    // Also fills the range fields with the range in general format and sets
    // RozsahPocatek and RozsahKonec as the write does before its range steps.
    void apply() const;
};
Q_DECLARE_METATYPE(RangeSetup)

RangeSetup setup(const char *input, const char *linearization);
