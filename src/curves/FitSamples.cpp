/*
 * Generates the fit's samples one at a time, from the points table or along the sensor curve, and
 * adds them into the power sums of the normal equations. IndexBodu, PrvniBod, KonecDat and Teplota
 * carry the position between calls of DalsiBod, so a pass must set up the first three before it
 * starts. A caller checks ChybaLin after each sample and stops on KonecDat.
 */
#include <algorithm>

#include <QString>

#include "curves/LeastSquares.h"
#include "curves/SensorCurves.h"
#include "platform/Dialogs.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"

namespace {

constexpr int MaxVzorku = 1000;
constexpr int MaxRadkuTabulky = 100;

bool Uvnitr(Extended hodnota, Extended a, Extended b)
{
    // Ordering the ends lets a table with falling outputs, say 100 down to 0, pass the same test.
    return std::min(a, b) <= hodnota && hodnota <= std::max(a, b);
}

void BodTabulky(int i)
{
    if (PocetBoduTab < 1 || PocetBoduTab > MaxRadkuTabulky) {
        ChybaLin = 1;
        KonecDat = true;
        return;
    }
    BodyX[i] = TabVstup[i];
    BodyY[i] = TabVystup[i];
    HodnotaCidla = TabVstup[i];
    Teplota = TabVystup[i];
    // The last row returns before the range test, so a table of one row is not tested. For longer
    // tables a failure already shows on row 1, and ChybaLin stops the caller there.
    if (i == PocetBoduTab) {
        KonecDat = true;
        return;
    }
    const Extended prvni = TabVystup[1];
    const Extended posledni = TabVystup[PocetBoduTab];
    if (!Uvnitr(RozsahPocatek, prvni, posledni)) {
        dialogs::ShowMessage(QStringLiteral("Počátek měřicího rozsahu je mimo tabulku hodnot."));
        ChybaLin = 1;
    }
    if (!Uvnitr(RozsahKonec, prvni, posledni)) {
        dialogs::ShowMessage(QStringLiteral("Konec měřicího rozsahu je mimo tabulku hodnot."));
        ChybaLin = 1;
    }
    IndexBodu = i + 1;
}

void BodKrivky(int i)
{
    if (PrvniBod) {
        Teplota = RozsahPocatek;
        PrvniBod = false;
    } else {
        // Steps on from the previous sample, so Teplota must not be changed between two calls of
        // DalsiBod.
        Teplota = Teplota + KrokLin;
    }
    // Evaluated before the end test so that the closing sample is a matching pair too. A range of
    // 0 to 100 with step 30 hands out 0, 30, 60, 90 and 120; BodyX and BodyY do not store the 120.
    PrubehCidla();
    if (Teplota > RozsahKonec) {
        KonecDat = true;
        return;
    }
    // A step too small for the arrays ends the data as an error.
    if (i > MaxVzorku) {
        ChybaLin = 1;
        KonecDat = true;
        return;
    }
    BodyY[i] = Teplota;
    BodyX[i] = HodnotaCidla;
    IndexBodu = i + 1;
}

void ZapisVstup(Extended x)
{
    // A full list already holds enough distinct inputs for the highest degree, and returning here
    // keeps the write below inside the array.
    if (PocetRuznychVstupu == static_cast<int>(RuzneVstupy.size()))
        return;
    const auto konec = RuzneVstupy.begin() + PocetRuznychVstupu;
    if (std::find(RuzneVstupy.begin(), konec, x) == konec)
        RuzneVstupy[PocetRuznychVstupu++] = x;
}

} // namespace

void NulujSumy()
{
    // Clears ChybaLin, so it has to run before KontrolaZadani or that check's verdict would be
    // lost.
    ChybaLin = 0;
    KonecDat = false;
    PrvniBod = true;
    PravaStrana = {};
    SumyMocnin = {};
    BodyX = {};
    BodyY = {};
    RuzneVstupy = {};
    PocetRuznychVstupu = 0;
}

void DalsiBod()
{
    switch (StavLin) {
    case 1:
        BodTabulky(IndexBodu);
        break;
    case 2:
        BodKrivky(IndexBodu);
        break;
    default:
        ChybaLin = 1;
        KonecDat = true;
        break;
    }
}

void SestavSumy()
{
    const int n = StupenPol;
    // The percent deviations divide by the span of these copies, not by the live range.
    ProcRozsahPocatek = RozsahPocatek;
    ProcRozsahKonec = RozsahKonec;
    IndexBodu = 1;
    do {
        DalsiBod();
        if (ChybaLin != 0)
            return;
        const Extended x = HodnotaCidla;
        const Extended y = Teplota;
        ZapisVstup(x);
        Extended mocnina = 1;
        // The matrix needs powers up to 2n, the right side only up to n: degree 2 fills
        // SumyMocnin[0..4] and PravaStrana[0..2]. SumyMocnin[0] ends up as the number of samples.
        for (int k = 0; k <= 2 * n; ++k) {
            if (k <= n)
                PravaStrana[k] += y * mocnina;
            SumyMocnin[k] += mocnina;
            mocnina *= x;
        }
    } while (!KonecDat);
}
