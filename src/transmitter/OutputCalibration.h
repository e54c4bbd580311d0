#pragma once

// The output calibration of a configuration write. TForm1::UlozDA sets the
// output range (VystupPocatek, VystupKonec) and runs these two; the values
// live in transmitter/OutputCalibrationState.h.

// Reads the transmitter's D/A values (36) and calibration currents (44) and
// computes DA4mA and DAZisk for the output range. A current outside its band
// (1 to 6 mA, 18 to 22 mA; also one that is no number) is reported and replaced
// by the nominal 4 or 20 mA. False when a read failed, or, with a message and
// before any read, when the output range is not finite or spans nothing, or when
// a result is not a finite single; DA4mA and DAZisk then keep their values.
bool VypocetDA();

// Writes DA4mA, DAZisk, VystupPocatek and VystupKonec to 52 in one request.
bool ZapisDA();

inline constexpr const char *ZpravaChybiVstup = "Není přečtena konfigurace vstupu.";
inline constexpr const char *ZpravaChybiChybproud = "Není zadána volba chybového proudu";
inline constexpr const char *ZpravaKonstantaI1 = "špatně přečtená konstanta I1 z převodníku";
inline constexpr const char *ZpravaKonstantaI2 = "špatně přečtená konstanta I2 z převodníku";
inline constexpr const char *ZpravaNuloveRozpeti =
    "Nulové rozpětí výstupu, kalibraci výstupu nelze vypočítat.";
