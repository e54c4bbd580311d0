#pragma once

#include "shared/Types.h"

// The output calibration of the last configuration write: the output range,
// the transmitter's own calibration constants as read, and what was computed
// from them.

// Output-range values that belong to 4 mA and to 20 mA, in the unit of the
// value the transmitter puts out (the range as entered, or ohms or volts of the
// sensor when the transmitter does not linearize).
inline Single VystupPocatek = 0;
inline Single VystupKonec = 0;
// D/A values of the transmitter's two calibration points.
inline Single DAHodnota1 = 0;
inline Single DAHodnota2 = 0;
// Output currents in mA at those points.
inline Single KonstI1 = 0;
inline Single KonstI2 = 0;
// D/A value for 4 mA, and D/A units per unit of the output range over 16 mA.
inline Single DA4mA = 0;
inline Single DAZisk = 0;

inline void resetOutputCalibrationState()
{
    VystupPocatek = VystupKonec = 0;
    DAHodnota1 = DAHodnota2 = 0;
    KonstI1 = KonstI2 = 0;
    DA4mA = DAZisk = 0;
}
