#pragma once

#include <initializer_list>

#include "shared/Types.h"

// Reals on their way into the transmitter's memory. Nothing that is not a
// finite number may be written there.

// The single nearest to value; beyond the single range the infinity of its
// sign, and NaN stays NaN, so that the check below refuses it.
Single singleOf(Extended value);

// True when every value is finite; otherwise shows ZpravaNekonecnaHodnota
// (transmitter/MemoryWrites.h).
bool finiteOrReported(std::initializer_list<Single> values);
