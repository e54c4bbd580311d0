#pragma once

#include <cmath>
#include <limits>

#include "shared/Types.h"

// Extended to single as the transmitter takes it: rounded to nearest, a
// magnitude beyond the single range saturates at the largest single and a
// NaN becomes 0, so no infinity or NaN is ever stored.
inline Single ToSingle(Extended value)
{
    constexpr Extended largest = std::numeric_limits<Single>::max();
    if (std::isnan(value))
        return 0;
    if (value > largest)
        return std::numeric_limits<Single>::max();
    if (value < -largest)
        return -std::numeric_limits<Single>::max();
    return static_cast<Single>(value);
}
