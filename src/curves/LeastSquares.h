#pragma once

#include "curves/FitState.h"
#include "shared/Types.h"

// The least-squares polynomial of the linearization. The caller fills the
// working state (RezimLin, StavLin, StupenPol, RozsahPocatek, RozsahKonec,
// KrokLin, TypKrivkyLin; KodKrivky for curve samples, the points table for
// table samples) and calls Linearizuj. Afterwards StavLin is 5 and either
// ChybaLin is 0 and row StupenVysl of KoefPol holds the polynomial, or
// ChybaLin is 1 and "Chyba v datech pro linearizaci." has been shown.
void Linearizuj();

// Mode 1: one fit of degree StupenPol.
void VypocetPolynomu();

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
