#pragma once

#include "platform/TextFile.h"
#include "shared/Types.h"

// Working state of the linearization fit.
inline int StupenPol = 0;
inline int StupenVysl = 0;
inline int TypKrivkyLin = 0;
inline int StavLin = 0;
inline int RezimLin = 0;
inline int ChybaLin = 0;
inline int SouborOK = 0;
inline Extended RozsahPocatek = 0;
inline Extended RozsahKonec = 0;
inline Extended KrokLin = 0;
inline TPoleVzorku BodyX{};
inline TPoleVzorku BodyY{};
// The points file, read by the loader and opened again by the fit.
inline rtl::TTextFile LinSoubor;

inline void resetLinState()
{
    StupenPol = StupenVysl = TypKrivkyLin = StavLin = RezimLin = ChybaLin = SouborOK = 0;
    RozsahPocatek = RozsahKonec = KrokLin = 0;
    BodyX = {};
    BodyY = {};
    LinSoubor.Unassign();
}
