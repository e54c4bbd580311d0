/*
 * Evaluates a cubic spline stored in a .spl file beside the points file. CtiSplajn checks that the
 * points file opens, derives the spline's name from it, reads and validates the coefficients, and
 * puts the value at Teplota into HodnotaCidla. Nothing is cached, so each evaluation reads the
 * file again. Failures set ChybaLin, and I/O errors also travel on as EInOutError.
 */
#include "curves/Spline.h"

#include <cmath>

#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ExtendedFile.h"
#include "platform/TextFile.h"
#include "shared/CurveCall.h"
#include "shared/LinState.h"

namespace {

// The count is stored as a real and taken to the nearest integer, halves to even.
bool PocetIntervalu(Extended ulozeno, int &pocet)
{
    // A coarse gate before the cast: it drops NaN, negative and huge values, whose conversion to
    // int would be undefined. The exact limits are tested after rounding, so 0.5 becomes 0 and is
    // refused, while 1.5 becomes 2.
    if (!(ulozeno >= 0 && ulozeno <= MaxIntervalySplajnu + 1))
        return false;
    pocet = static_cast<int>(std::nearbyint(ulozeno));
    return pocet >= 1 && pocet <= MaxIntervalySplajnu;
}

} // namespace

void OtevriSouborTab()
{
    if (LinSoubor.ResetNoCheck() != 0) {
        dialogs::ShowMessage(QStringLiteral("Soubor nenalezen"));
        SouborOK = 0;
        return;
    }
    SouborOK = 1;
}

QString JmenoSouboruSplajnu()
{
    if (LinSoubor.Name().isEmpty())
        return {};
    const QFileInfo body(LinSoubor.Name());
    // Only the last suffix is replaced: data/a.b.txt gives data/a.b.spl.
    return body.path() + QLatin1Char('/') + body.completeBaseName() + QStringLiteral(".spl");
}

bool CtiSouborSplajnu(const QString &jmeno, TSplajn &splajn)
{
    rtl::TExtendedFile soubor;
    soubor.Assign(jmeno);
    soubor.Reset();
    soubor.Seek(1);
    // Filled locally so that a refused file, or a read that throws, leaves the caller's spline
    // unchanged.
    TSplajn s;
    bool konecne = PocetIntervalu(soubor.Read(), s.N);
    if (konecne) {
        for (int k = 0; k < s.N; ++k) {
            // Each interval stores its left knot, then the coefficients from the cubic down to the
            // constant. After the last interval come the closing knot and two values that are read
            // and dropped, so N = 2 takes 1 + 10 + 3 = 14 reads.
            s.x[k] = soubor.Read();
            s.d[k] = soubor.Read();
            s.c[k] = soubor.Read();
            s.b[k] = soubor.Read();
            s.a[k] = soubor.Read();
            konecne = konecne && std::isfinite(s.x[k]) && std::isfinite(s.d[k]) && std::isfinite(s.c[k])
                      && std::isfinite(s.b[k]) && std::isfinite(s.a[k]);
        }
        s.x[s.N] = soubor.Read();
        konecne = konecne && std::isfinite(s.x[s.N]);
        soubor.Read();
        soubor.Read();
    }
    soubor.Close();
    if (konecne)
        splajn = s;
    return konecne;
}

int NajdiInterval(const TSplajn &splajn, Extended x)
{
    // Values outside the knots use the nearest end piece, which then extrapolates. With knots 0,
    // 10 and 20, x = 10 gives interval 1, as does 25.
    if (x < splajn.x[0])
        return 0;
    for (int j = 1; j <= splajn.N; ++j)
        if (x < splajn.x[j])
            return j - 1;
    return splajn.N - 1;
}

Extended HodnotaSplajnu(const TSplajn &splajn, Extended x)
{
    const int k = NajdiInterval(splajn, x);
    // The cubic runs in the distance from the left knot, so a[k] is the value at that knot. With
    // a, b, c, d = 1, 2, 3, 4 and t = 2 the result is 1 + 4 + 12 + 32 = 49.
    const Extended t = x - splajn.x[k];
    const Extended t2 = t * t;
    return (splajn.c[k] * t2 + splajn.b[k] * t + splajn.a[k]) + splajn.d[k] * t2 * t;
}

void CtiSplajn()
{
    OtevriSouborTab();
    const QString jmeno = JmenoSouboruSplajnu();
    if (SouborOK == 0) {
        // The curve has no value: a fit or a range in progress must not go on
        // with the previous one.
        ChybaLin = 1;
        dialogs::ShowMessage(QStringLiteral("nenalezen soubor ") + jmeno + QStringLiteral(" stiskni ENTER"));
        // Without a standard input this read throws EInOutError, so ChybaLin has to be set before
        // it.
        rtl::ReadLnInput();
    }
    TSplajn splajn;
    bool platny = false;
    try {
        platny = CtiSouborSplajnu(jmeno, splajn);
    } catch (const EInOutError &) {
        // Set before rethrowing, so whoever catches the exception finds the fit already marked as
        // failed.
        ChybaLin = 1;
        throw;
    }
    if (!platny) {
        ChybaLin = 1;
        dialogs::ShowMessage(QStringLiteral("Chybný soubor splajnu ") + jmeno);
        return;
    }
    HodnotaCidla = HodnotaSplajnu(splajn, Teplota);
}
