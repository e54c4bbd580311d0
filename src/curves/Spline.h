#pragma once

#include <array>

#include <QString>

#include "shared/Types.h"

// Curve 13: a cubic spline read from its file on every evaluation. The spline
// file lies beside the points file, under the same name with the suffix
// ".spl" (for "C:/lin/pec.txt" it is "C:/lin/pec.spl").

constexpr int MaxIntervalySplajnu = 20;

struct TSplajn {
    int N = 0;                                           // intervals, 1 to 20
    std::array<Extended, MaxIntervalySplajnu + 1> x{};   // nodes x0..xN
    // Interval k: a + b t + c t^2 + d t^3 with t = x - x[k].
    std::array<Extended, MaxIntervalySplajnu> a{}, b{}, c{}, d{};
};

// The evaluation of curve 13 at Teplota into HodnotaCidla.
void CtiSplajn();

// Opens the points file LinSoubor again with error checking off; on failure
// "Soubor nenalezen" and SouborOK 0, else SouborOK 1 and the file stays open.
void OtevriSouborTab();

// The spline file that belongs to the points file LinSoubor names.
QString JmenoSouboruSplajnu();

// Reads a spline file; false (and no table) when its interval count is not
// 1 to 20 or a value is not finite. A failed read raises EInOutError.
bool CtiSouborSplajnu(const QString &jmeno, TSplajn &splajn);

// The interval that holds x; the outer intervals extend beyond the nodes.
int NajdiInterval(const TSplajn &splajn, Extended x);
Extended HodnotaSplajnu(const TSplajn &splajn, Extended x);
