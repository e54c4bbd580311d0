#pragma once

#include <array>

#include "shared/Types.h"

// State of the least-squares fit: the normal system, the deviations, the
// sample generator's position and the coefficient table.
using TPravaStrana = std::array<Extended, MaxStupen + 1>;          // [0..20]
using TSumyMocnin = std::array<Extended, 2 * MaxStupen + 1>;       // [0..40]
using TMaticeNR = std::array<std::array<Extended, MaxStupen + 2>, MaxStupen + 2>; // [1..21][1..21]

inline TPravaStrana PravaStrana{};
inline TSumyMocnin SumyMocnin{};
inline TMaticeNR MaticeNR{};
inline std::array<Extended, MaxStupen + 1> MaxOdchylka{};
inline Extended ProcRozsahPocatek = 0;
inline Extended ProcRozsahKonec = 0;
inline int IndexBodu = 0;
inline bool PrvniBod = false;
inline bool KonecDat = false;
// Row d holds c0..cd of the degree-d polynomial.
inline TKoefTab KoefPol{};

// The distinct sample inputs of the last sums, counted up to MaxStupen + 1:
// a degree d needs d + 1 of them, or its normal system is singular.
inline std::array<Extended, MaxStupen + 1> RuzneVstupy{};
inline int PocetRuznychVstupu = 0;

// The deviations in percent of the range's span, per degree, and the
// position of the degree chosen from them (degree + 1; 0 when none was valid).
inline std::array<Extended, MaxStupen + 1> MaxOdchylkaProc{};
inline int VybranyStupen = 0;

inline void resetFitState()
{
    PravaStrana = {};
    SumyMocnin = {};
    MaticeNR = {};
    MaxOdchylka = {};
    ProcRozsahPocatek = ProcRozsahKonec = 0;
    IndexBodu = 0;
    PrvniBod = KonecDat = false;
    KoefPol = {};
    RuzneVstupy = {};
    PocetRuznychVstupu = 0;
    MaxOdchylkaProc = {};
    VybranyStupen = 0;
}
