#pragma once

// The hardware range choice of the configuration write. From the texts of
// Vstup, Linearizace and PripCidl and the range, sensing resistor, divider
// ratio and maximum value of the configuration, it sets KodCidla and KodKrivky,
// computes MaxVstup and chooses KodRozsahu (RangeChoiceState.h).
//
// Afterwards RozsahNalezen is 1 when a range was chosen. When it is 0, either
// KombinaceNeplatna is 1 (the choice has shown why; no code was changed) or no
// range of the input's family holds MaxVstup (also when MaxVstup is not a
// finite number): the caller shows ZpravaPrebuzenVstup.
void VolbaHwRozsahu();

inline constexpr const char *ZpravaPrebuzenVstup = "Přebuzen vstup";
inline constexpr const char *ZpravaNeznamyVstup = "Není zvolen platný typ vstupu.";
inline constexpr const char *ZpravaLinearizaceNelze =
    "Zvolený způsob linearizace nelze pro tento typ vstupu použít.";
