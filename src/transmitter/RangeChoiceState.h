#pragma once

#include "shared/Types.h"

// Outcome of the hardware range choice of the last configuration write.
// The curve codes and the range code it chooses are KodCidla, KodKrivky and
// KodRozsahu (shared/ConfigState.h).

// The largest input signal of the measuring range, in ohms or volts.
inline Extended MaxVstup = 0;
// 1: a hardware range holds MaxVstup (or the input has a range of its own).
inline Byte RozsahNalezen = 0;
// 1: the input type and the linearization have no range rule; the choice has
// said so, and the write stops without a message of its own.
inline Byte KombinaceNeplatna = 0;

inline void resetRangeChoiceState()
{
    MaxVstup = 0;
    RozsahNalezen = 0;
    KombinaceNeplatna = 0;
}
