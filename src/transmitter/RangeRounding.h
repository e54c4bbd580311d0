#pragma once

#include "shared/Types.h"

// The limit to the nearest multiple of 1/perUnit (perUnit 1000 or 10^6), ties
// to the even neighbour, in extended precision: a stored single 0.1 shows as
// 0.1, not with the single's error. A limit too large for its count of steps
// to fit a 64-bit integer is a whole number already and is returned as it is;
// one that is not finite is returned as it is.
Extended RoundToStep(Extended limit, Extended perUnit);
