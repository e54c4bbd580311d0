#include <algorithm>
#include <array>

#include <QString>

#include "curves/LeastSquares.h"
#include "platform/Dialogs.h"
#include "shared/LinState.h"

namespace {

// The modes of Linearizuj by RezimLin: each fits, then may choose among the
// degrees fitted, then may finish in the entry; a step runs only while
// ChybaLin is 0.
struct RezimLinearizace {
    int Rezim;
    void (*Vypocet)();
    void (*Volba)();
    void (*Zaver)();
};

constexpr std::array<RezimLinearizace, 4> Rezimy = {{
    {1, VypocetPolynomu, nullptr, nullptr},
    {2, VypocetVsechStupnu, VyberPlatnehoStupne, PrevezmiVybranyStupen},
    {3, VypocetVsechStupnu, VypisOdchylek, CtiRadekVstupu},
    {4, VypocetVsechStupnu, VyberStupne, nullptr},
}};

} // namespace

void SestavSoustavu()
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
}

void VypocetPolynomu()
{
    const int n = StupenPol;
    SestavSoustavu();
    if (ChybaLin != 0)
        return;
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
    if (rezim != Rezimy.end()) {
        rezim->Vypocet();
        if (ChybaLin == 0 && rezim->Volba)
            rezim->Volba();
        if (ChybaLin == 0 && rezim->Zaver)
            rezim->Zaver();
        // Whatever the mode, the row handed on must fit in a single.
        if (ChybaLin == 0 && PretecenyRadek(StupenVysl))
            ChybaLin = 1;
    } else {
        // No mode ran: nothing may pass for a polynomial.
        ChybaLin = 1;
    }
    if (ChybaLin != 0)
        dialogs::ShowMessage(QStringLiteral("Chyba v datech pro linearizaci."));
    StavLin = 5;
}
