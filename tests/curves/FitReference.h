#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/SensorCurves.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "shared/Types.h"

// Least-squares fits computed without the program's normal equations, to
// check its fits against.

struct Samples {
    std::vector<Extended> x;
    std::vector<Extended> y;
};

// The samples of a curve fit computed here on their own: the start, then one
// step added at a time, up to and including the first beyond the end.
inline Samples curveSamples(int code, Extended start, Extended end, Extended step)
{
    Samples s;
    KodKrivky = static_cast<Byte>(code);
    for (Extended t = start;; t += step) {
        Teplota = t;
        PrubehCidla();
        s.x.push_back(HodnotaCidla);
        s.y.push_back(t);
        if (t > end)
            return s;
    }
}

// Least squares of degree n by Householder reflections on the Vandermonde
// matrix of x / scale; returns the fitted values at the samples.
inline std::vector<Extended> householderFit(const Samples &s, int n)
{
    const int rows = static_cast<int>(s.x.size());
    const int cols = n + 1;
    Extended scale = 0;
    for (Extended v : s.x)
        scale = std::max(scale, std::fabs(v));
    std::vector<std::vector<Extended>> a(rows, std::vector<Extended>(cols));
    std::vector<Extended> b = s.y;
    for (int i = 0; i < rows; ++i) {
        Extended p = 1;
        for (int k = 0; k < cols; ++k, p *= s.x[i] / scale)
            a[i][k] = p;
    }
    for (int k = 0; k < cols; ++k) {
        Extended norm = 0;
        for (int i = k; i < rows; ++i)
            norm += a[i][k] * a[i][k];
        norm = std::sqrt(norm);
        const Extended alpha = a[k][k] > 0 ? -norm : norm;
        std::vector<Extended> v(rows, 0);
        for (int i = k; i < rows; ++i)
            v[i] = a[i][k];
        v[k] -= alpha;
        Extended vv = 0;
        for (int i = k; i < rows; ++i)
            vv += v[i] * v[i];
        auto reflect = [&](auto &&column) {
            Extended dot = 0;
            for (int i = k; i < rows; ++i)
                dot += v[i] * column(i);
            for (int i = k; i < rows; ++i)
                column(i) -= 2 * dot / vv * v[i];
        };
        for (int j = k; j < cols; ++j)
            reflect([&](int i) -> Extended & { return a[i][j]; });
        reflect([&](int i) -> Extended & { return b[i]; });
    }
    std::vector<Extended> c(cols);
    for (int k = cols - 1; k >= 0; --k) {
        Extended sum = b[k];
        for (int j = k + 1; j < cols; ++j)
            sum -= a[k][j] * c[j];
        c[k] = sum / a[k][k];
    }
    std::vector<Extended> values;
    for (Extended x : s.x) {
        Extended v = 0;
        for (int k = cols - 1; k >= 0; --k)
            v = v * (x / scale) + c[k];
        values.push_back(v);
    }
    return values;
}


// The largest |y - value| over the samples.
inline Extended maxDeviation(const Samples &s, const std::vector<Extended> &values)
{
    Extended deviation = 0;
    for (size_t i = 0; i < s.y.size(); ++i)
        deviation = std::max(deviation, std::fabs(s.y[i] - values[i]));
    return deviation;
}

// The points table of the given (input, output) rows with its end-point line.
inline void setTable(const std::vector<std::pair<Extended, Extended>> &rows)
{
    PocetBoduTab = static_cast<Byte>(rows.size());
    PocetBodu = static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        TabVstup[i + 1] = rows[i].first;
        TabVystup[i + 1] = rows[i].second;
    }
    const int n = PocetBoduTab;
    SmerniceTab = (TabVstup[n] - TabVstup[1]) / (TabVystup[n] - TabVystup[1]);
    PosunTab = TabVstup[1] - SmerniceTab * TabVystup[1];
}

// A table fit as the configuration write sets it up, but for the mode.
inline void prepareTableFit(int degree, Extended start, Extended end)
{
    StavLin = 1;
    TypKrivkyLin = 14;
    KodKrivky = 14;
    StupenPol = degree;
    RozsahPocatek = start;
    RozsahKonec = end;
    KrokLin = std::fabs(end - start) / 100;
}

inline void prepareCurveFit(int code, int degree, Extended start, Extended end, Extended step)
{
    StavLin = 2;
    TypKrivkyLin = code;
    KodKrivky = static_cast<Byte>(code);
    StupenPol = degree;
    RozsahPocatek = start;
    RozsahKonec = end;
    KrokLin = step;
}
