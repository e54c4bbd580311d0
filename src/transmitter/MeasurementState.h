#pragma once

#include "shared/Types.h"

// State of the measurement tab.

// 1: a measurement is due in the continuous loop.
inline Byte TikMereni = 0;
// 1: the continuous loop ends at its next pass.
inline Byte StopMereni = 0;
// Continuous loops running; a start inside a running loop nests a second one.
inline int BeziciMereni = 0;
// 1: the main window was closed while a loop ran; it closes when the last ends.
inline Byte ZavritPoMereni = 0;

inline void resetMeasurementState()
{
    TikMereni = 0;
    StopMereni = 0;
    BeziciMereni = 0;
    ZavritPoMereni = 0;
}
