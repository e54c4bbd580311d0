/*
 * Holds the points table and its related values as single program-wide variables, with one
 * function that returns them to their start-up state.
 */
#pragma once

#include <QString>

#include "shared/Types.h"

// The linearization points table loaded from a points file.
inline TTabBodu TabVstup{};
inline TTabBodu TabVystup{};
inline Byte PocetBoduTab = 0;
inline int PocetBodu = 0;
inline Extended SmerniceTab = 0;
inline Extended PosunTab = 0;
inline QString JmenoLinSouboru;
inline int StupenZadany = 0;

inline void resetPointsTable()
{
    // Assigning {} zeroes all 101 elements.
    TabVstup = {};
    TabVystup = {};
    PocetBoduTab = 0;
    PocetBodu = 0;
    SmerniceTab = PosunTab = 0;
    JmenoLinSouboru.clear();
    StupenZadany = 0;
}
