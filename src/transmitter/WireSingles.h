#pragma once

#include <initializer_list>

#include "shared/Types.h"

// Reals on their way into the transmitter's memory. Nothing that is not a
// finite number may be written there.

// The single nearest to value, ties to even: from halfway past the largest
// single on, the infinity of its sign; NaN stays NaN. The check below
// refuses both.
Single singleOf(Extended value);

// True when every value is finite; otherwise shows ZpravaNekonecnaHodnota
// (transmitter/MemoryWrites.h).
bool finiteOrReported(std::initializer_list<Single> values);
