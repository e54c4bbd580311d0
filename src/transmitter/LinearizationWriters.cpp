/*
 * Runs the curve fit on shared state, then sends its polynomial and the on/off switch byte;
 * ZapisPolynom reads StupenVysl and KoefPol, so the fit must come first.
 */
#include "transmitter/LinearizationWriters.h"

#include <array>

#include <QString>

#include "curves/LeastSquares.h"
#include "platform/Dialogs.h"
#include "shared/LinState.h"
#include "transmitter/MemoryMap.h"
#include "transmitter/MemoryWrites.h"

void SpustLinearizaci()
{
    Linearizuj();
}

bool ZapisPolynom()
{
    const int n = StupenVysl;
    if (n < 0 || n > mem::MaxPolynomialDegree) {
        dialogs::ShowMessage(QString::fromUtf8(ZpravaStupenPolynomu));
        return false;
    }
    // Highest power first.
    std::array<Single, mem::MaxPolynomialDegree + 1> koef{};
    // Row n is indexed by power, hence the reversal: for n = 4, koef[0] takes KoefPol[4][4] and
    // goes to 128, koef[4] takes KoefPol[4][0] and goes to 144.
    for (int k = 0; k <= n; ++k)
        koef[k] = static_cast<Single>(KoefPol[n][n - k]);
    // Tested after narrowing, because a coefficient can exceed the range of a single.
    if (!JsouKonecne(koef.data(), n + 1)) {
        dialogs::ShowMessage(QString::fromUtf8(ZpravaNekonecnaHodnota));
        return false;
    }
    if (!ZapisBajt(mem::PolynomialDegree.address, static_cast<Byte>(n)))
        return false;
    for (int k = 0; k <= n; ++k)
        if (!ZapisSingly(mem::polynomialCoefficientAddress(k), &koef[k], 1))
            return false;
    return true;
}

bool ZapniLinearizaci()
{
    return ZapisBajt(mem::LinearizationSwitch.address, mem::LinearizationOn);
}

bool VypniLinearizaci()
{
    return ZapisBajt(mem::LinearizationSwitch.address, mem::LinearizationOff);
}
