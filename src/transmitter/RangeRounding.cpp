#include "transmitter/RangeRounding.h"

#include <cmath>
#include <cstdint>

Extended RoundToStep(Extended limit, Extended perUnit)
{
    // nearbyint rounds ties to even in the default rounding mode.
    const Extended count = std::nearbyint(limit * perUnit);
    // [-2^63, 2^63): what a signed 64-bit count holds (NaN fails both tests).
    constexpr Extended CountLimit = 9223372036854775808.0L;
    if (!(count >= -CountLimit && count < CountLimit))
        return limit;
    return static_cast<Extended>(static_cast<std::int64_t>(count)) / perUnit;
}
