#pragma once

#include <array>

#include "shared/Types.h"

// Range values and over-range limits of the last configuration write. The
// unit code of the range values is KodJednotky (shared/ConfigState.h).

// Range values, indexes 1 to 7, in the unit of KodJednotky.
using TZadHod = std::array<Single, 8>;
inline TZadHod ZadHod{};
// Over-range limits of the input signal, in the unit of the measured input.
inline Single HorniPrebuzeni = 0;
inline Single DolniPrebuzeni = 0;
// 1: the last computation refused the configuration and said why.
inline Byte ChybaVypoctu = 0;

inline void resetRangeValuesState()
{
    ZadHod = {};
    HorniPrebuzeni = DolniPrebuzeni = 0;
    ChybaVypoctu = 0;
}
