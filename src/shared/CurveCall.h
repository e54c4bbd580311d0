#pragma once

#include "shared/Types.h"

// Call block of the sensor curve and of its inversion: the caller sets the
// input, calls, and reads the output.
inline Extended Teplota = 0;
inline Extended HodnotaCidla = 0;
inline Extended InverzVstup = 0;
inline Extended InverzVysledek = 0;

inline void resetCurveCall()
{
    Teplota = HodnotaCidla = InverzVstup = InverzVysledek = 0;
}
