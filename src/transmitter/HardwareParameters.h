#pragma once

#include "shared/Types.h"

// Fills the hardware parameters (HardwareParameterState.h) for a range code.
// A code without parameters of its own changes nothing.
void NastavHwRozsah(Byte code);

// Sends the hardware parameters to the transmitter: block A, bytes B, bytes C
// and the input limits, one request each, in this order. Stops at the first
// request that fails; True when all four were acknowledged.
bool ZapisHwRozsah();
