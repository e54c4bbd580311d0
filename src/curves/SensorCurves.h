#pragma once

#include "curves/ThermocoupleTables.h"
#include "shared/Types.h"

// The reference curve that KodKrivky names, evaluated at Teplota into
// HodnotaCidla. A code without a curve shows a message, sets ChybaLin and
// leaves HodnotaCidla as it was.
void PrubehCidla();

// 10^-6 x (c0 + c1 x + ... + cd x^d) with x = (Teplota - posun) / meritko,
// by Horner's scheme: a thermocouple piece in volts.
Extended HornerCidla(TKoefSada koef, int stupen, Extended posun, Extended meritko);

// The message of a curve code that names no curve.
inline constexpr const char *ZpravaBezPrubehu = "Dany prubeh neni v programu jeste zadan";
