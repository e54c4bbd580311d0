/*
 * Spreads the power sums into the normal matrix and solves it by Gauss-Jordan elimination with
 * full pivoting. The matrix is built once for the highest degree; since each solve works on copies
 * and reads only its top-left block, the same matrix serves the lower degrees.
 */
#include <cmath>

#include "curves/LeastSquares.h"
#include "shared/LinState.h"

void SestavMatici()
{
    const int m = StupenPol + 1;
    // Indices start at 1, so [1][1] takes SumyMocnin[0] and [2][3] takes SumyMocnin[3].
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= m; ++j)
            MaticeNR[i][j] = SumyMocnin[i + j - 2];
}

bool GaussJordan(const TMaticeNR &matice, const TPravaStrana &pravaStrana, int n, TKoefTab &koef)
{
    if (n < 0 || n > MaxStupen)
        return false;
    const int m = n + 1;
    TMaticeNR A = matice;
    std::array<Extended, MaxStupen + 2> b{};
    for (int i = 1; i <= m; ++i)
        b[i] = pravaStrana[i - 1];
    std::array<bool, MaxStupen + 2> volnyRadek{};
    std::array<bool, MaxStupen + 2> volnySloupec{};
    std::array<int, MaxStupen + 2> radekSloupce{};
    for (int i = 1; i <= m; ++i)
        volnyRadek[i] = volnySloupec[i] = true;

    for (int krok = 1; krok <= m; ++krok) {
        // The search needs a magnitude strictly above 0; if the free entries are all zero or NaN,
        // r stays 0 and the system counts as singular.
        Extended nejvetsi = 0;
        int r = 0;
        int c = 0;
        for (int i = 1; i <= m; ++i) {
            if (!volnyRadek[i])
                continue;
            for (int j = 1; j <= m; ++j)
                if (volnySloupec[j] && std::fabs(A[i][j]) > nejvetsi) {
                    nejvetsi = std::fabs(A[i][j]);
                    r = i;
                    c = j;
                }
        }
        if (r == 0)
            return false;
        volnyRadek[r] = false;
        volnySloupec[c] = false;
        radekSloupce[c] = r;
        // Rows that have already served as pivots are reduced too, which is why no
        // back-substitution follows.
        for (int i = 1; i <= m; ++i) {
            if (i == r)
                continue;
            const Extended f = -A[i][c] / A[r][c];
            // Column c is no longer free, so the loop below skips it and it must be cleared here,
            // after f has been taken from it.
            A[i][c] = 0;
            for (int j = 1; j <= m; ++j)
                if (volnySloupec[j])
                    A[i][j] = A[i][j] + f * A[r][j];
            b[i] = b[i] + f * b[r];
        }
    }
    for (int k = 1; k <= m; ++k) {
        // Pivots may lie off the diagonal: the row that solved column k is looked up, not assumed
        // to be k.
        const int p = radekSloupce[k];
        koef[n][k - 1] = b[p] / A[p][k];
    }
    return true;
}
