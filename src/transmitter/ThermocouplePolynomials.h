#pragma once

#include <array>

#include "shared/Types.h"

// The fixed polynomials that a thermocouple input needs in the transmitter: the
// cold-junction sensor's temperature in °C from its resistance in Ω (a Pt100
// curve), and each thermocouple's EMF in V from the temperature in °C.

// Coefficients as singles, highest power first; Stupen + 1 of them are used.
struct PolynomTermoclanku {
    const char *Nazev; // the input-type name, or nullptr for the cold junction
    Byte Stupen;
    std::array<Single, 5> Koef;
};

extern const PolynomTermoclanku PolynomStudenehoKonce;
// In the order in which the input-type name is compared.
extern const std::array<PolynomTermoclanku, 9> PolynomyTermoclanku;

// The cold-junction polynomial to 175 and 176, then, when NazevVstupu names one
// of the nine thermocouples as a whole string, its polynomial to 207 and 208.
// Stops at the first failed request.
bool ZapisTermoclanek();
