#pragma once

#include <optional>

#include <QString>

#include "shared/Types.h"

// The codes that the transmitter keeps for the texts of the configuration tab,
// and back. Texts are compared as whole strings. A lookup that finds nothing
// gives the code the transmitter takes for "any other text" where there is one,
// otherwise std::nullopt.
namespace codes {

// Input type (header byte 0), codes 1 to 25 (no 7). Any other text is 0.
Byte inputTypeCode(const QString &text);
std::optional<QString> inputTypeText(Byte code);

// Fault current: the header byte (1, 2, 3; any other text 0) and the fault-current
// byte (1, 2, 0; nothing to write for any other text).
Byte faultCurrentHeaderCode(const QString &text);
std::optional<Byte> faultCurrentByteCode(const QString &text);
std::optional<QString> faultCurrentText(Byte headerCode);

// Sensor connection (header byte 3): 2, 3, 4; any other text 0.
Byte connectionCode(const QString &text);
std::optional<QString> connectionText(Byte code);

// Linearization code: the code written for a linearization text (0, 1, 4), and
// the text that a stored code 0 to 4 is shown as.
std::optional<Byte> linearizationCode(const QString &text);
std::optional<QString> linearizationText(Byte code);

// Unit codes (HART engineering units).
constexpr Byte UnitDegreesC = 32;
constexpr Byte UnitOhm = 37;
constexpr Byte UnitMilliampere = 39;
constexpr Byte UnitPercent = 57;
constexpr Byte UnitVolt = 58;
constexpr Byte UnitNone = 251;
// The unit texts "°C", "Ohm", "mA", "%", "V" and, for UnitNone, the empty text.
std::optional<QString> unitText(Byte code);
std::optional<Byte> unitCode(const QString &text);

// Baud-rate code of holding register 1: 3 to 7 for "1200 Bd" to "19200 Bd".
std::optional<QString> baudRateText(Byte code);
std::optional<Byte> baudRateCode(const QString &text);

// Parity code of holding register 2: 0 to 2 for "bez parity", "lichá", "sudá".
std::optional<QString> parityText(Byte code);
std::optional<Byte> parityCode(const QString &text);

// Curve codes (sensor curve and conversion curve bytes).
namespace curve {
constexpr Byte ThermocoupleN = 0;
constexpr Byte ThermocoupleK = 1;
constexpr Byte ThermocoupleT = 2;
constexpr Byte ThermocoupleJ = 3;
constexpr Byte ThermocoupleE = 4;
constexpr Byte ThermocoupleR = 5;
constexpr Byte ThermocoupleS = 6;
constexpr Byte ThermocoupleB = 7;
constexpr Byte ThermocoupleL = 8;
constexpr Byte Pt100 = 9;
constexpr Byte Pt1000 = 10;
constexpr Byte Ni100 = 11;
constexpr Byte Ni1000 = 12;
constexpr Byte SplineFile = 13;
constexpr Byte PointsTableLine = 14;
constexpr Byte SquareRoot = 15;
constexpr Byte Identity = 16;
constexpr Byte Ni1000_5000 = 18;
} // namespace curve

// The reference curve of a sensor input type ("Pt100/3850" 9, "termočlánek K" 1,
// ...) and back; inputs without a sensor curve have none.
std::optional<Byte> sensorCurveCode(const QString &inputType);
std::optional<QString> sensorCurveInput(Byte curveCode);

// Hardware range codes: each input family has its steps, the largest input
// signal (Ω or V) that a range holds, tried in ascending order.
enum class RangeFamily {
    ResistiveFourWire,     // resistance thermometers and "reostat", four wires
    ResistiveOther,        // the same, any other connection
    PotentiometerFourWire, // "potenciometr", four wires
    PotentiometerOther,    // "potenciometr", any other connection
    ResistanceDifference,  // "rozdíl dvou rezistorů"
    Thermocouple,
    Voltage,               // "napětí"
    Current,               // "proud": the voltage across the sensing resistor
    Difference,            // "rozdíl dvou napětí", "rozdíl dvou proudů"
};

// The code of the first step of family that holds maxInput (maxInput <= limit);
// none when no step does (also for NaN).
std::optional<Byte> rangeCodeFor(RangeFamily family, Extended maxInput);

// The three special inputs take one code each, without a test.
constexpr Byte RangeSpecial0to10V = 49;
constexpr Byte RangeSpecial0to20mA = 50;
constexpr Byte RangeSpecial4to20mA = 51;

} // namespace codes
