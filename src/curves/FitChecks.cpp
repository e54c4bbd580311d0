#include <cmath>

#include <QString>

#include "curves/LeastSquares.h"
#include "curves/SensorCurves.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"

namespace {

// Coefficient limits of the fit: the range of the 6-byte real, magnitudes
// from just under 2^127 down to 2^-128 (a single reaches further, about
// 3.4e38 and 1.2e-38). The fit reports a coefficient beyond them as an
// overflow or an underflow (an underflow becomes 0); the degree choice
// passes over a degree that has one.
constexpr Extended MezPreteceni = 1.7014117e38L;
constexpr Extended MezPodteceni = 2.9387359e-39L;

// Not below the overflow limit: too large, infinite or not a number.
bool Preteceni(Extended c)
{
    // A comparison with NaN is false, so the negated less-than puts NaN on the overflow side; a
    // plain >= would let it through.
    return !(std::fabs(c) < MezPreteceni);
}

Extended HodnotaKrivky(Extended vstup)
{
    // PrubehCidla takes its argument from Teplota and leaves its result in HodnotaCidla, so each
    // call overwrites both.
    Teplota = vstup;
    PrubehCidla();
    return HodnotaCidla;
}

} // namespace

void KontrolaZadani()
{
    // Requiring a positive step no larger than the span also refuses an empty or reversed range,
    // and the negation refuses NaN. With a range of 0 to 100, a step of 100 passes and 101 does
    // not.
    if (!(KrokLin > 0 && KrokLin <= RozsahKonec - RozsahPocatek)) {
        dialogs::ShowMessage(QStringLiteral("Chyba teploty"));
        ChybaLin = 1;
    }
    if (StupenPol < 0 || StupenPol > MaxStupen) {
        dialogs::ShowMessage(QStringLiteral("Chyba stupne polynomu"));
        ChybaLin = 1;
    }
}

void TestPreteceni()
{
    bool preteceni = false;
    bool podteceni = false;
    for (int k = 0; k <= StupenVysl; ++k) {
        // A reference, because an underflowing coefficient is zeroed in the table itself: 1e-40
        // becomes 0, and the deviations computed afterwards see that 0.
        Extended &c = KoefPol[StupenVysl][k];
        if (Preteceni(c))
            preteceni = true;
        else if (c != 0 && std::fabs(c) <= MezPodteceni) {
            podteceni = true;
            c = 0;
        }
    }
    if (preteceni)
        dialogs::ShowMessage(QStringLiteral("Doslo k preteceni"));
    if (podteceni)
        dialogs::ShowMessage(QStringLiteral("Doslo k podteceni"));
    // A coefficient past the overflow limit, infinite or not a number, must
    // not reach the transmitter.
    if (preteceni)
        ChybaLin = 1;
}

bool KoefMimoRozsah(int j)
{
    // Position j stands for degree j - 1, so j = 3 checks c0 to c2 of row 2. A position outside
    // the table counts as out of range and cannot be chosen.
    if (j < 1 || j > MaxStupen + 1)
        return true;
    for (int k = 0; k < j; ++k) {
        const Extended c = KoefPol[j - 1][k];
        if (!(std::fabs(c) <= MezPreteceni) || (c != 0 && std::fabs(c) < MezPodteceni))
            return true;
    }
    return false;
}

bool PretecenyRadek(int d)
{
    if (d < 0 || d > MaxStupen)
        return true;
    for (int k = 0; k <= d; ++k)
        if (Preteceni(KoefPol[d][k]))
            return true;
    return false;
}

void TestMonotonie(int d)
{
    const Extended lo = HodnotaKrivky(RozsahPocatek);
    const Extended hi = HodnotaKrivky(RozsahKonec);
    // The polynomial takes the sensor value as x, so the step is a fifth of the sensor span, not
    // of the temperature range: values 0 to 10 give steps of 2. This overwrites the sampling step
    // in KrokLin, so it must come after the last pass over the samples.
    KrokLin = (hi - lo) / 5;
    Extended x = lo;
    Extended f = HodnotaPolynomu(d, x);
    while (x < hi) {
        const Extended xPred = x;
        const Extended fPred = f;
        x = xPred + KrokLin;
        // A step lost in rounding would never reach the end.
        if (!(x > xPred))
            break;
        f = HodnotaPolynomu(d, x);
        const Extended smernice = (f - fPred) / (x - xPred);
        // The negation reports a NaN slope as well as a flat or falling one; the message gives the
        // start of the step.
        if (!(smernice > 0)) {
            dialogs::ShowMessage(QStringLiteral("fce neni v tomto bode prosta -\"vstup\",\"vystup\",\"smernice\""));
            dialogs::ShowMessage(rtl::FloatToStrG(xPred) + QStringLiteral("  ") + rtl::FloatToStrG(fPred)
                                 + QStringLiteral("  ") + rtl::FloatToStrG(smernice));
        }
    }
}
