#include <cmath>

#include <QString>

#include "curves/LeastSquares.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "shared/LinState.h"

namespace {

void TabulkaProcent()
{
    // The input check lets no fit through whose span is not above its step.
    const Extended rozpeti = ProcRozsahKonec - ProcRozsahPocatek;
    for (int d = 0; d <= StupenVysl; ++d)
        MaxOdchylkaProc[d] = MaxOdchylka[d] / rozpeti * 100;
}

// Position j deviates strictly less than the chosen one; a deviation that is
// not a number gives way to any that is.
bool MensiOdchylka(int j)
{
    const Extended zvolena = MaxOdchylkaProc[VybranyStupen - 1];
    const Extended nova = MaxOdchylkaProc[j - 1];
    return zvolena > nova || (std::isnan(zvolena) && !std::isnan(nova));
}

void UkazOdchylku(const QString &text, int d)
{
    dialogs::ShowMessage(text + rtl::FloatToStrG(MaxOdchylkaProc[d]));
}

} // namespace

void VypocetVsechStupnu()
{
    const int n = StupenPol;
    SestavSoustavu();
    if (ChybaLin != 0)
        return;
    for (int d = 0; d <= n; ++d) {
        if (!GaussJordan(MaticeNR, PravaStrana, d, KoefPol)) {
            ChybaLin = 1;
            return;
        }
        VypoctiOdchylky(d);
        if (ChybaLin != 0)
            return;
    }
}

void VyberPlatnehoStupne()
{
    TabulkaProcent();
    // Degree 0 is held to the limits like the others: a choice that a single
    // cannot hold is no choice.
    VybranyStupen = 0;
    for (int j = 1; j <= StupenVysl + 1; ++j)
        if (!KoefMimoRozsah(j) && (VybranyStupen == 0 || MensiOdchylka(j)))
            VybranyStupen = j;
    if (VybranyStupen == 0) {
        ChybaLin = 1;
        return;
    }
    UkazOdchylku(QStringLiteral("Max.odchylka v %      = "), VybranyStupen - 1);
    TestMonotonie(VybranyStupen - 1);
}

void PrevezmiVybranyStupen()
{
    StupenVysl = VybranyStupen - 1;
}

void VypisOdchylek()
{
    TabulkaProcent();
    for (int d = 0; d <= StupenVysl; ++d)
        UkazOdchylku(QStringLiteral("Max.odchylka v %         = "), d);
}

void CtiRadekVstupu()
{
    try {
        rtl::ReadLnInput();
    } catch (const EInOutError &) {
        // The action ends here; nothing of this fit may pass for a polynomial.
        ChybaLin = 1;
        throw;
    }
}

void VyberStupne()
{
    TabulkaProcent();
    VybranyStupen = 1;
    for (int j = 1; j <= StupenVysl + 1; ++j)
        if (MensiOdchylka(j))
            VybranyStupen = j;
    UkazOdchylku(QStringLiteral("Max.odchylka v % = "), VybranyStupen - 1);
    TestMonotonie(VybranyStupen - 1);
}
