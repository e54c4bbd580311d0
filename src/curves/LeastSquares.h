#pragma once

#include "curves/FitState.h"
#include "shared/Types.h"

// The least-squares polynomial of the linearization. The caller fills the
// working state (RezimLin, StavLin, StupenPol, RozsahPocatek, RozsahKonec,
// KrokLin, TypKrivkyLin; KodKrivky for curve samples, the points table for
// table samples) and calls Linearizuj. Afterwards StavLin is 5 and either
// ChybaLin is 0 and row StupenVysl of KoefPol holds the polynomial, or
// ChybaLin is 1 and "Chyba v datech pro linearizaci." has been shown. Mode 3
// alone ends instead in the EInOutError of its read, with ChybaLin 1.
void Linearizuj();

// Mode 1: one fit of degree StupenPol.
void VypocetPolynomu();
// Reset, input check, sums and normal matrix of degree StupenPol, shared by
// every mode; a failure sets ChybaLin.
void SestavSoustavu();

// Modes 2 to 4 fit every degree 0..StupenPol on the same samples and then
// compare the degrees by their deviation in percent of the range's span.
void VypocetVsechStupnu();
// Mode 2: the smallest deviation among the degrees within the coefficient
// limits, shown and tested; no such degree sets ChybaLin.
void VyberPlatnehoStupne();
// Mode 2, afterwards: the chosen degree is the one delivered.
void PrevezmiVybranyStupen();
// Mode 3: the deviation of every degree, one message each.
void VypisOdchylek();
// Mode 3, afterwards: waits for a line of the standard input, which a window
// program does not have: sets ChybaLin and throws EInOutError.
void CtiRadekVstupu();
// Mode 4: the smallest deviation of all, shown and tested; the highest
// degree stays the one delivered.
void VyberStupne();
// Position j (degree j - 1) has a coefficient outside the limits of a
// single, or one that is not a number.
bool KoefMimoRozsah(int j);
// Row d has a coefficient too large for a single, infinite or not a number.
bool PretecenyRadek(int d);

// Steps of a fit, in the order VypocetPolynomu runs them.
void NulujSumy();
// The step and the degree; a failure shows its message and sets ChybaLin.
void KontrolaZadani();
void SestavSumy();
// The next sample into Teplota (y) and HodnotaCidla (x): StavLin 1 takes the
// points table row by row, StavLin 2 the sensor curve along the range.
void DalsiBod();
void SestavMatici();
// Solves the degree-n normal equations from the top-left (n+1)x(n+1) block of
// the matrix and the first n+1 entries of the right side, both left as they
// are, into row n of koef. False, with koef untouched, when the system is
// singular.
bool GaussJordan(const TMaticeNR &matice, const TPravaStrana &pravaStrana, int n, TKoefTab &koef);
// The coefficient limits of a single; an overflow also sets ChybaLin.
void TestPreteceni();
void VypoctiOdchylky(int d);
void OtevriLinSoubor();
Extended HodnotaPolynomu(int d, Extended x);
void TestMonotonie(int d);
