#include <algorithm>
#include <array>

#include <QString>

#include "curves/LeastSquares.h"
#include "platform/Dialogs.h"
#include "shared/LinState.h"

namespace {

// The modes of Linearizuj by RezimLin.
struct RezimLinearizace {
    int Rezim;
    void (*Vypocet)();
};

constexpr std::array<RezimLinearizace, 1> Rezimy = {{
    {1, VypocetPolynomu},
}};

} // namespace

void VypocetPolynomu()
{
    const int n = StupenPol;
    NulujSumy();
    KontrolaZadani();
    if (ChybaLin != 0)
        return;
    StupenVysl = n;
    SestavSumy();
    if (ChybaLin != 0)
        return;
    // Fewer distinct inputs than coefficients fix no polynomial.
    if (PocetRuznychVstupu <= n) {
        ChybaLin = 1;
        return;
    }
    SestavMatici();
    if (!GaussJordan(MaticeNR, PravaStrana, n, KoefPol)) {
        ChybaLin = 1;
        return;
    }
    TestPreteceni();
    if (ChybaLin != 0)
        return;
    VypoctiOdchylky(n);
    if (ChybaLin != 0)
        return;
    TestMonotonie(n);
}

void Linearizuj()
{
    const auto rezim = std::find_if(Rezimy.begin(), Rezimy.end(),
                                    [](const RezimLinearizace &r) { return r.Rezim == RezimLin; });
    if (rezim != Rezimy.end())
        rezim->Vypocet();
    else
        // No mode ran: nothing may pass for a polynomial.
        ChybaLin = 1;
    if (ChybaLin != 0)
        dialogs::ShowMessage(QStringLiteral("Chyba v datech pro linearizaci."));
    StavLin = 5;
}
