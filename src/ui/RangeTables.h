#pragma once

#include <QString>
#include <QStringList>

#include "shared/Types.h"

// Allowed band and minimum span of the measuring range, by input type. Some
// rows scale with the voltage divider or the sensing resistor.

enum class RangeScale {
    Fixed,
    Divider,           // times the divider ratio
    SensingResistor,   // the current through the sensing resistor
};

struct RangeBand {
    QStringList names;
    QString unit;
    RangeScale scale;
    Extended low;      // Fixed: the ends themselves; Divider: times the ratio;
    Extended high;     // SensingResistor: the voltage across the resistor
};
const RangeBand *FindRangeBand(const QString &name);

struct MinimumSpan {
    QStringList names;
    RangeScale scale;
    Extended span;        // Fixed: the span; SensingResistor: the voltage in mV;
                          // Divider: the span of small ranges, times the ratio
    Extended largerSpan;  // Divider: the span of larger ranges, times the ratio
    Extended smallUpTo;   // Divider: the divided span up to which span applies
};
const MinimumSpan *FindMinimumSpan(const QString &name);
