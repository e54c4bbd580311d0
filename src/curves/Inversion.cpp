#include <algorithm>
#include <array>
#include <cmath>

#include "curves/SensorCurves.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "ui/MainWindow.h"

namespace {

// The temperature span searched for each sensor kind: the whole range the
// main window accepts for that sensor, so that every range the program writes
// reads back as written. Ni1000/5000 arrives only from a read.
struct MezeInverze {
    int Druh;
    Extended Dolni;
    Extended Horni;
};

constexpr std::array<MezeInverze, 14> Meze = {{
    {0, -200, 1370}, {1, -200, 1370}, // N, K
    {2, -200, 400},                   // T
    {3, -100, 1200},                  // J
    {4, -200, 1000},                  // E
    {5, -50, 1760}, {6, -50, 1760},   // R, S
    {7, 100, 1820},                   // B
    {8, -200, 900},                   // L
    {9, -200, 850}, {10, -200, 850},  // Pt100, Pt1000
    {11, -70, 250}, {12, -70, 250},   // Ni100, Ni1000
    {18, -70, 250},                   // Ni1000/5000
}};

constexpr int DruhTabulka = 14;
constexpr int DruhIdentita = 16;

// To the nearest thousandth; a value that is not finite becomes 0.
Extended NaTisiciny(Extended hodnota)
{
    if (!std::isfinite(hodnota))
        return 0;
    const Extended tisiciny = hodnota * 1000;
    if (!std::isfinite(tisiciny))
        return hodnota;
    return std::round(tisiciny) / 1000;
}

// Bisection on the rising curve between the bounds. The bracket is kept in
// single precision; the search stops when it is narrower than a ten-millionth
// of the span or no longer shrinks, and returns the last midpoint.
Extended Pulenim(const MezeInverze &meze, Extended cil)
{
    const Extended tolerance = (meze.Horni - meze.Dolni) / 1e7L;
    Single dolni = static_cast<Single>(meze.Dolni);
    Single horni = static_cast<Single>(meze.Horni);
    for (;;) {
        const Extended stred = (static_cast<Extended>(horni) + static_cast<Extended>(dolni)) / 2;
        Teplota = stred;
        PrubehCidla();
        const Single predDolni = dolni;
        const Single predHorni = horni;
        if (HodnotaCidla >= cil)
            horni = static_cast<Single>(stred);
        else
            dolni = static_cast<Single>(stred);
        const bool uzke = static_cast<Extended>(horni) - static_cast<Extended>(dolni) < tolerance;
        const bool stoji = dolni == predDolni && horni == predHorni;
        if (uzke || stoji)
            return stred;
    }
}

} // namespace

void TForm1::vypocet_inverz()
{
    const Extended vstup = InverzVstup;
    if (!std::isfinite(vstup)) {
        InverzVysledek = 0;
        return;
    }
    if (TypKrivkyLin == DruhTabulka) {
        InverzVysledek = NaTisiciny(vstup * SmerniceTab + PosunTab);
        return;
    }
    const auto meze = std::find_if(Meze.begin(), Meze.end(),
                                   [](const MezeInverze &m) { return m.Druh == TypKrivkyLin; });
    if (TypKrivkyLin == DruhIdentita || meze == Meze.end()) {
        // The identity, and kinds whose span is unknown: the value as given.
        InverzVysledek = vstup;
        return;
    }
    InverzVysledek = NaTisiciny(Pulenim(*meze, vstup));
}

Single TForm1::ZPPrepoc(Single x)
{
    StavLin = 2;
    RezimLin = 1;
    Teplota = x;
    TypKrivkyLin = KodCidla;
    PrubehCidla();
    return static_cast<Single>(HodnotaCidla);
}
