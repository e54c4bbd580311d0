#pragma once

// The linearization of a configuration write: the fit, its polynomial and the
// switch that turns it on or off in the transmitter.

// Runs the fit Linearizuj on the working state that the caller has set up;
// afterwards ChybaLin = 1 means the fit failed and has said so.
void SpustLinearizaci();

// The polynomial of degree StupenVysl from row StupenVysl of KoefPol: the degree
// to 127, then each coefficient as the nearest single, highest power first, to
// 128 + 4k, one request each. Stops at the first failed request. A degree
// outside 0 to mem::MaxPolynomialDegree, or a coefficient that is not a finite
// single, is refused with a message before anything is sent.
bool ZapisPolynom();

// The linearization switch at 606: 1 on, 0 off.
bool ZapniLinearizaci();
bool VypniLinearizaci();

inline constexpr const char *ZpravaStupenPolynomu =
    "Stupeň polynomu linearizace je mimo rozsah 0 až 8, polynom nebyl zapsán.";
