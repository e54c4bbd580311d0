/*
 * Evaluates the sensor curve that KodKrivky selects at Teplota and leaves the result in
 * HodnotaCidla. PrubehCidla picks a function from a table indexed by the code; these functions
 * take no arguments, so the input, the output and the range or line constants all pass through
 * shared state. Thermocouples use piecewise polynomials, resistance thermometers closed formulas,
 * and the remaining codes a spline, a line, a square root or the identity.
 */
#include "curves/SensorCurves.h"

#include <array>
#include <cmath>

#include "curves/Spline.h"
#include "platform/Dialogs.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"

namespace {

Extended HodnotaTermoclanku(const TypTermoclanku &typ)
{
    const Extended T = Teplota;
    int i = 0;
    // A temperature equal to an upper limit belongs to the lower piece. Beyond the last limit the
    // last piece extrapolates, and NaN ends there as well.
    while (i + 1 < typ.PocetUseku && !(T <= typ.Useky[i].HorniMez))
        ++i;
    const UsekTermoclanku &usek = typ.Useky[i];
    Extended emf = HornerCidla(usek.Koef, usek.Stupen, usek.Posun, usek.Meritko);
    // A bell-shaped term in volts, added after HornerCidla has scaled its sum. It peaks at 1.25e-4
    // at 127 degrees and has dropped to about 7.6e-5 at 192, where q = 1.
    if (typ.ClenK && T > 0) {
        const Extended q = (T - 127) / 65;
        emf += 1.25e-4L * std::exp(-0.5L * q * q);
    }
    return emf;
}

// Callendar-Van Dusen constants of IEC 751.
struct Platina {
    Extended R0, A, B, C;
};
// DIN 43760.
struct Nikl {
    Extended R0, A, B, D, F;
};
struct Nikl5000 {
    Extended R0, A, B, C;
};

constexpr Platina Pt100{100, 3.90802e-3L, -5.802e-7L, -4.2735e-12L};
constexpr Platina Pt1000{1000, 3.90802e-3L, -5.802e-7L, -4.2735e-12L};
constexpr Nikl Ni100{100, 5.485e-3L, 6.65e-6L, 2.805e-11L, -2e-17L};
constexpr Nikl Ni1000{1000, 5.485e-3L, 6.65e-6L, 2.805e-11L, -2e-17L};
constexpr Nikl5000 Ni1000_5000{1000, 4.427e-3L, 5.172e-6L, 5.585e-9L};

Extended Odpor(const Platina &k, Extended T)
{
    // The C term applies only up to 0, where both formulas give R0 and so meet. Above it, Pt100 at
    // 100 degrees gives 100 * (1 + 0.390802 - 0.005802) = 138.5.
    if (T <= 0)
        return k.R0 * (1 + k.A * T + k.B * T * T + k.C * (T - 100) * T * T * T);
    return k.R0 * (1 + k.A * T + k.B * T * T);
}

Extended Odpor(const Nikl &k, Extended T)
{
    const Extended T2 = T * T;
    // The powers are 1, 2, 4 and 6: D multiplies the fourth and F the sixth.
    return k.R0 * (1 + k.A * T + k.B * T2 + k.D * T2 * T2 + k.F * T2 * T2 * T2);
}

Extended Odpor(const Nikl5000 &k, Extended T)
{
    return k.R0 * (1 + k.A * T + k.B * T * T + k.C * T * T * T);
}

// The percentage of the span under the root, scaled back onto the range;
// outside the range the value passes unchanged.
Extended Odmocnina(Extended T)
{
    const Extended start = RozsahPocatek;
    const Extended end = RozsahKonec;
    // Also keeps the root's argument positive and the divisor nonzero, since an empty range
    // returns here for any T.
    if (T <= start || T >= end)
        return T;
    // For a range of 0 to 200, T = 50 is 25 % of the span; the root is 5, and 200 * 5 / 10 gives
    // 100.
    return start + (end - start) * std::sqrt(100 * (T - start) / (end - start)) / 10;
}

template <int Kod>
void Termoclanek()
{
    HodnotaCidla = HodnotaTermoclanku(TabulkyTermoclanku[Kod]);
}

template <const auto &Konstanty>
void Teplomer()
{
    HodnotaCidla = Odpor(Konstanty, Teplota);
}

// The curves by code; an empty entry names no curve.
using Prubeh = void (*)();
// The position is the curve code, so entries must not be moved: 13 is the spline, 14 the table's
// line, 16 the identity, and 17 has to stay empty to keep 18 in place.
const std::array<Prubeh, 19> Prubehy = {
    Termoclanek<0>, Termoclanek<1>, Termoclanek<2>, Termoclanek<3>, Termoclanek<4>,
    Termoclanek<5>, Termoclanek<6>, Termoclanek<7>, Termoclanek<8>,
    Teplomer<Pt100>, Teplomer<Pt1000>, Teplomer<Ni100>, Teplomer<Ni1000>,
    CtiSplajn,
    [] { HodnotaCidla = Teplota * SmerniceTab + PosunTab; },
    [] { HodnotaCidla = Odmocnina(Teplota); },
    [] { HodnotaCidla = Teplota; },
    nullptr,
    Teplomer<Ni1000_5000>,
};

} // namespace

Extended HornerCidla(TKoefSada koef, int stupen, Extended posun, Extended meritko)
{
    const Extended x = (Teplota - posun) / meritko;
    Extended s = 0;
    for (int i = stupen; i >= 0; --i)
        s = s * x + koef[i];
    return s * 1e-6L;
}

void PrubehCidla()
{
    // Codes past the table and the empty entry take the same error path.
    const Prubeh prubeh = KodKrivky < Prubehy.size() ? Prubehy[KodKrivky] : nullptr;
    if (!prubeh) {
        dialogs::ShowMessage(QString::fromLatin1(ZpravaBezPrubehu));
        ChybaLin = 1;
        return;
    }
    prubeh();
}
