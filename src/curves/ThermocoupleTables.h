#pragma once

#include <array>

#include "shared/Types.h"

// Coefficients c0..c20 of a thermocouple polynomial, in microvolts per unit
// of x^i; entries beyond the degree are 0.
using TKoefSada = std::array<Extended, MaxStupen + 1>;

// One piece of a thermocouple's reference function: it covers T up to
// HorniMez, the bound included (the last piece covers every T above), with
// x = (T - Posun) / Meritko.
struct UsekTermoclanku {
    Extended HorniMez;
    int Stupen;
    Extended Posun;
    Extended Meritko;
    TKoefSada Koef;
};

struct TypTermoclanku {
    int PocetUseku;
    std::array<UsekTermoclanku, 4> Useky;
    // Type K adds its exponential term above 0 °C.
    bool ClenK;
};

// The reference functions by curve code 0 to 8: N, K, T, J, E, R, S, B, L.
extern const std::array<TypTermoclanku, 9> TabulkyTermoclanku;
