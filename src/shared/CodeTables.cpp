/*
 * Translates between the texts of the configuration tab and the byte codes of the transmitter, and
 * picks a hardware range code for an input signal. The text and code lookups scan a small constant
 * table from the top, so the first matching row wins. A failed search ends as an empty optional or
 * a null pointer, which the functions returning a plain Byte turn into 0. Range selection works in
 * two stages, first the input family and then its steps. Nothing here changes at run time, so
 * calls may come in any order.
 */
#include "shared/CodeTables.h"

#include <cstddef>
#include <iterator>

namespace codes {

namespace {

// One row of a two-way table. The text is held as UTF-8 bytes, so it has to be decoded before it
// is compared or shown.
struct CodeText {
    Byte code;
    const char *text;
};

// Thermocouples L and N take 12 and 13 in both directions: the configuration
// write has always sent these, so configured transmitters hold them.
constexpr CodeText InputTypes[] = {
    {1, "Pt100/3850"},
    {2, "Pt1000/3850"},
    {3, "Ni100/6180"},
    {4, "Ni1000/6180"},
    {5, "reostat"},
    {6, "potenciometr"},
    {8, "termočlánek B"},
    {9, "termočlánek E"},
    {10, "termočlánek J"},
    {11, "termočlánek K"},
    {12, "termočlánek L"},
    {13, "termočlánek N"},
    {14, "termočlánek R"},
    {15, "termočlánek S"},
    {16, "termočlánek T"},
    {17, "napětí"},
    {18, "proud"},
    {19, "rozdíl dvou rezistorů"},
    {20, "rozdíl dvou napětí"},
    {21, "rozdíl dvou proudů"},
    {22, "0...10 V-spec. vstup U/I"},
    {23, "0...20 mA-spec. vstup U/I"},
    {24, "4...20 mA-spec. vstup U/I"},
    {25, "Ni1000/5000"},
};

// A plain code and text pair is not enough here, because the two bytes disagree for one text:
// "vyřazen" is 3 in the header but 0 in the fault-current byte.
struct FaultCurrentCodes {
    const char *text;
    Byte headerCode;
    Byte byteCode;
};

constexpr FaultCurrentCodes FaultCurrents[] = {
    {"nadproud", 1, 1},
    {"podproud", 2, 2},
    {"vyřazen", 3, 0},
};

// The code equals the number of wires.
constexpr CodeText Connections[] = {
    {2, "dvouvodičově"},
    {3, "třívodičově"},
    {4, "čtyřvodičově"},
};

// Code written for a linearization text, and the texts the stored codes show.
constexpr CodeText LinearizationsWritten[] = {
    {0, "nelinearizováno"},
    {1, "interní"},
    {4, "ze souboru"},
};

// Wider than the table for writing, so the way back is not exact. A stored 2 shows as "interní",
// which is written as 1, and "druhá odmocnina" has no code to write at all.
constexpr CodeText LinearizationsShown[] = {
    {0, "nelinearizováno"},
    {1, "interní"},
    {2, "interní"},
    {3, "druhá odmocnina"},
    {4, "ze souboru"},
};

// The empty text is a real entry: looking it up gives UnitNone, not a failed search.
constexpr CodeText Units[] = {
    {UnitDegreesC, "°C"},
    {UnitOhm, "Ohm"},
    {UnitMilliampere, "mA"},
    {UnitPercent, "%"},
    {UnitVolt, "V"},
    {UnitNone, ""},
};

constexpr CodeText BaudRates[] = {
    {3, "1200 Bd"},
    {4, "2400 Bd"},
    {5, "4800 Bd"},
    {6, "9600 Bd"},
    {7, "19200 Bd"},
};

constexpr CodeText Parities[] = {
    {0, "bez parity"},
    {1, "lichá"},
    {2, "sudá"},
};

// These texts must match the ones in InputTypes letter for letter, since the input type text is
// what gets looked up here. The order of the rows does not matter.
constexpr CodeText SensorCurves[] = {
    {curve::ThermocoupleN, "termočlánek N"},
    {curve::ThermocoupleK, "termočlánek K"},
    {curve::ThermocoupleT, "termočlánek T"},
    {curve::ThermocoupleJ, "termočlánek J"},
    {curve::ThermocoupleE, "termočlánek E"},
    {curve::ThermocoupleR, "termočlánek R"},
    {curve::ThermocoupleS, "termočlánek S"},
    {curve::ThermocoupleB, "termočlánek B"},
    {curve::ThermocoupleL, "termočlánek L"},
    {curve::Pt100, "Pt100/3850"},
    {curve::Pt1000, "Pt1000/3850"},
    {curve::Ni100, "Ni100/6180"},
    {curve::Ni1000, "Ni1000/6180"},
    {curve::Ni1000_5000, "Ni1000/5000"},
};

// Resistive limits are exact; the voltage limits are the extended values
// nearest to the decimal ones, so a range end typed as exactly "1.024" fits.
struct RangeStep {
    // Inclusive: an input equal to the limit still fits the step.
    Extended limit;
    Byte code;
};

// The steps of a family must stay in ascending order, because the first one that fits is taken.
// With 4000 in front, an input of 150 would get code 4 instead of 1.
constexpr RangeStep ResistiveFourWireSteps[] = {{200, 1}, {400, 2}, {2000, 3}, {4000, 4}};
constexpr RangeStep ResistiveOtherSteps[] = {{200, 5}, {400, 6}, {2000, 7}, {4000, 8}};
constexpr RangeStep PotentiometerFourWireSteps[] = {{200, 9}, {400, 10}, {2000, 11}, {4000, 12}};
constexpr RangeStep PotentiometerOtherSteps[] = {{200, 17}, {400, 18}, {2000, 19}, {4000, 20}};
constexpr RangeStep ResistanceDifferenceSteps[] = {{200, 41}, {400, 42}, {2000, 43}, {4000, 44}};
constexpr RangeStep ThermocoupleSteps[] = {
    {0.016L, 29}, {0.032L, 30}, {0.064L, 31}, {0.128L, 32}};
constexpr RangeStep VoltageSteps[] = {
    {0.016L, 22}, {0.032L, 23}, {0.064L, 24}, {0.128L, 25},
    {0.256L, 26}, {0.512L, 27}, {1.024L, 28}};
// Codes 25 to 28 also occur in VoltageSteps with other limits: 25 stands for 0.128 there and for
// 0.016 here. A range code can therefore be read back only together with its family.
constexpr RangeStep CurrentSteps[] = {{0.016L, 25}, {0.032L, 26}, {0.064L, 27}, {0.128L, 28}};
constexpr RangeStep DifferenceSteps[] = {{0.016L, 45}, {0.032L, 46}, {0.064L, 47}, {0.128L, 48}};

// Begin and end pointers let step tables of different lengths share one list; end points past the
// last step.
struct FamilySteps {
    RangeFamily family;
    const RangeStep *begin;
    const RangeStep *end;
};

// Each family needs a row here; for one without a row, rangeCodeFor finds no code whatever the
// input.
constexpr FamilySteps Families[] = {
    {RangeFamily::ResistiveFourWire, std::begin(ResistiveFourWireSteps), std::end(ResistiveFourWireSteps)},
    {RangeFamily::ResistiveOther, std::begin(ResistiveOtherSteps), std::end(ResistiveOtherSteps)},
    {RangeFamily::PotentiometerFourWire, std::begin(PotentiometerFourWireSteps), std::end(PotentiometerFourWireSteps)},
    {RangeFamily::PotentiometerOther, std::begin(PotentiometerOtherSteps), std::end(PotentiometerOtherSteps)},
    {RangeFamily::ResistanceDifference, std::begin(ResistanceDifferenceSteps), std::end(ResistanceDifferenceSteps)},
    {RangeFamily::Thermocouple, std::begin(ThermocoupleSteps), std::end(ThermocoupleSteps)},
    {RangeFamily::Voltage, std::begin(VoltageSteps), std::end(VoltageSteps)},
    {RangeFamily::Current, std::begin(CurrentSteps), std::end(CurrentSteps)},
    {RangeFamily::Difference, std::begin(DifferenceSteps), std::end(DifferenceSteps)},
};

// The array is taken by reference so that its length is deduced and a new row needs no other
// change. The comparison is exact, including case and spaces: "pt100/3850" finds nothing.
template <std::size_t N>
std::optional<Byte> findCode(const CodeText (&table)[N], const QString &text)
{
    for (const CodeText &e : table)
        if (text == QString::fromUtf8(e.text))
            return e.code;
    return std::nullopt;
}

// The optional keeps an unknown code apart from a known code whose text is empty, as with
// UnitNone.
template <std::size_t N>
std::optional<QString> findText(const CodeText (&table)[N], Byte code)
{
    for (const CodeText &e : table)
        if (e.code == code)
            return QString::fromUtf8(e.text);
    return std::nullopt;
}

// The result points into the constant table, so it stays valid for the whole run; null means that
// the text is unknown.
const FaultCurrentCodes *findFaultCurrent(const QString &text)
{
    for (const FaultCurrentCodes &e : FaultCurrents)
        if (text == QString::fromUtf8(e.text))
            return &e;
    return nullptr;
}

} // namespace

// 0 has no row in InputTypes, so it cannot be turned back into a text by inputTypeText.
Byte inputTypeCode(const QString &text)
{
    return findCode(InputTypes, text).value_or(0);
}

std::optional<QString> inputTypeText(Byte code)
{
    return findText(InputTypes, code);
}

Byte faultCurrentHeaderCode(const QString &text)
{
    const FaultCurrentCodes *e = findFaultCurrent(text);
    return e ? e->headerCode : 0;
}

// Here 0 is a real code, the one for "vyřazen", so an unknown text needs the empty optional.
// Callers must test whether there is a value, not whether it is nonzero.
std::optional<Byte> faultCurrentByteCode(const QString &text)
{
    const FaultCurrentCodes *e = findFaultCurrent(text);
    if (!e)
        return std::nullopt;
    return e->byteCode;
}

// Takes the header code only. Given the fault-current byte of "vyřazen", which is 0, it would find
// nothing, while header code 3 gives the text.
std::optional<QString> faultCurrentText(Byte headerCode)
{
    for (const FaultCurrentCodes &e : FaultCurrents)
        if (e.headerCode == headerCode)
            return QString::fromUtf8(e.text);
    return std::nullopt;
}

Byte connectionCode(const QString &text)
{
    return findCode(Connections, text).value_or(0);
}

std::optional<QString> connectionText(Byte code)
{
    return findText(Connections, code);
}

std::optional<Byte> linearizationCode(const QString &text)
{
    return findCode(LinearizationsWritten, text);
}

std::optional<QString> linearizationText(Byte code)
{
    return findText(LinearizationsShown, code);
}

std::optional<QString> unitText(Byte code)
{
    return findText(Units, code);
}

std::optional<Byte> unitCode(const QString &text)
{
    return findCode(Units, text);
}

std::optional<QString> baudRateText(Byte code)
{
    return findText(BaudRates, code);
}

std::optional<Byte> baudRateCode(const QString &text)
{
    return findCode(BaudRates, text);
}

std::optional<QString> parityText(Byte code)
{
    return findText(Parities, code);
}

std::optional<Byte> parityCode(const QString &text)
{
    return findCode(Parities, text);
}

// Code 0 is a valid result (thermocouple N), so test the optional itself and not its value.
std::optional<Byte> sensorCurveCode(const QString &inputType)
{
    return findCode(SensorCurves, inputType);
}

std::optional<QString> sensorCurveInput(Byte curveCode)
{
    return findText(SensorCurves, curveCode);
}

std::optional<Byte> rangeCodeFor(RangeFamily family, Extended maxInput)
{
    for (const FamilySteps &f : Families) {
        if (f.family != family)
            continue;
        for (const RangeStep *step = f.begin; step != f.end; ++step)
            if (maxInput <= step->limit)
                return step->code;
    }
    // Also reached for NaN, since every comparison with it is false.
    return std::nullopt;
}

} // namespace codes
