#pragma once

#include <array>

#include "shared/Types.h"

// The hardware parameters of the chosen input range, as the configuration
// write sends them. They keep the set of the last range code that has
// parameters; a code without parameters leaves that set in place.
inline std::array<Byte, 12> HwBlokA{};
inline int HwBajtB1 = 0;
inline int HwBajtB2 = 0;
inline int HwBajtC1 = 0;
inline int HwBajtC2 = 0;
inline int HwBajtC3 = 0;
inline int HwBajtC4 = 0;
inline Single VstupMezHorni = 0;
inline Single VstupMezDolni = 0;

inline void resetHardwareParameterState()
{
    HwBlokA = {};
    HwBajtB1 = HwBajtB2 = 0;
    HwBajtC1 = HwBajtC2 = HwBajtC3 = HwBajtC4 = 0;
    VstupMezHorni = VstupMezDolni = 0;
}
