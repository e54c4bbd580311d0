/*
 * Keeps the edited limits, corrections and code bytes as inline variables, so all sources that
 * include them share one instance. A change is visible to every user at once, without any
 * notification.
 */
#pragma once

#include <QString>

#include "shared/Types.h"

// The configuration being edited in the main window, shared by the field
// checks, the transmitter operations and the curves.
inline Extended HodPocatek = 0;
inline Extended HodKonec = 0;
inline Extended SnOdporHod = 0;
inline Extended CelkovyOdporHod = 0;
inline Extended KorekcePVHod = 0;
inline Extended TlumeniHod = 0;
inline Extended DelPomerHod = 0;
inline Single TlumeniSingl = 0;
inline Single KoefFiltru = 0;
inline Single KorParRHod = 0;

inline Byte KodCidla = 0;
inline Byte KodKrivky = 0;
inline Byte KodRozsahu = 0;
inline Byte KodJednotky = 0;
inline Byte ZvolenaJednotka = 0;
inline Byte KodLinearizace = 0;

inline Byte SouborNacten = 0;
inline Byte ChybaVyplneni = 0;
inline Byte DesetinnaTecka = 0;

inline QString NazevVstupu;

// Restores the start-up values; a variable added above must be added here too. Zero is not a
// neutral code: KodCidla and KodKrivky then equal curve::ThermocoupleN.
inline void resetConfigState()
{
    HodPocatek = HodKonec = SnOdporHod = CelkovyOdporHod = 0;
    KorekcePVHod = TlumeniHod = DelPomerHod = 0;
    TlumeniSingl = KoefFiltru = KorParRHod = 0;
    KodCidla = KodKrivky = KodRozsahu = KodJednotky = ZvolenaJednotka = KodLinearizace = 0;
    SouborNacten = ChybaVyplneni = DesetinnaTecka = 0;
    NazevVstupu.clear();
}
