#pragma once

#include <string>

#include "shared/Types.h"

// The exact decimal expansion of a finite extended magnitude. A binary
// fraction ends after as many decimals as it has binary places, so the
// expansion is finite and nothing is rounded while it is built.
struct DecimalExpansion {
    std::string digits; // no leading zero; "0" for zero
    int decimals = 0;   // how many of the digits follow the decimal point
};

DecimalExpansion ExactDecimal(Extended magnitude);

// The first keep digits, rounded half away from zero on the digit after them;
// missing digits count as zeros. A carry past the first digit gives one digit
// more. An empty result is zero, as is every result for a keep below zero.
std::string RoundedDigits(const std::string &digits, int keep);
