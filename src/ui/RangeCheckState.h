#pragma once

#include <QString>

#include "shared/Types.h"

// Outcome of the last range check of the main window: the band and the
// minimum span it used, the unit of its messages and its flags.
inline Extended MinMez = 0;
inline Extended MaxMez = 0;
inline Extended MinRozpeti = 0;
inline QString JednotkaText;
inline Byte ChybaPocatek = 0;
inline Byte ChybaKonec = 0;
inline Byte ChybaRozpeti = 0;

inline void resetRangeCheckState()
{
    MinMez = MaxMez = MinRozpeti = 0;
    JednotkaText.clear();
    ChybaPocatek = ChybaKonec = ChybaRozpeti = 0;
}
