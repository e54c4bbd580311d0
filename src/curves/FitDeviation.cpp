/*
 * Measures how far the degree-d polynomial strays from the samples by rewinding the generator
 * behind DalsiBod and drawing the same sequence that built the sums. HodnotaCidla is the
 * polynomial's x and Teplota the value it should give.
 */
#include <cmath>

#include <QString>

#include "curves/LeastSquares.h"
#include "platform/Dialogs.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"

Extended HodnotaPolynomu(int d, Extended x)
{
    Extended soucet = 0;
    Extended mocnina = 1;
    // Coefficients 1, 2, 3 at x = 2 give 1 + 4 + 12 = 17.
    for (int k = 0; k <= d; ++k) {
        soucet += KoefPol[d][k] * mocnina;
        mocnina *= x;
    }
    return soucet;
}

void OtevriLinSoubor()
{
    if (LinSoubor.ResetNoCheck() != 0) {
        dialogs::ShowMessage(QStringLiteral("Soubor nenalezen"));
        SouborOK = 0;
        return;
    }
    SouborOK = 1;
}

void VypoctiOdchylky(int d)
{
    ChybaLin = 0;
    KonecDat = false;
    PrvniBod = true;
    MaxOdchylka[d] = 0;
    // The rows come from the table in memory; a file that fails to open clears SouborOK but leaves
    // ChybaLin alone.
    if (StavLin == 1)
        OtevriLinSoubor();
    IndexBodu = 1;
    // Tested at the bottom because the sample that raises KonecDat is measured too.
    do {
        DalsiBod();
        if (ChybaLin != 0)
            return;
        const Extended odchylka = std::fabs(Teplota - HodnotaPolynomu(d, HodnotaCidla));
        // A deviation that is not a number stays: the degree is no fit.
        if (std::isnan(odchylka) || odchylka > MaxOdchylka[d])
            MaxOdchylka[d] = odchylka;
    } while (!KonecDat);
}
