#include "transmitter/RangeChoice.h"

#include <cmath>
#include <optional>

#include "curves/SensorCurves.h"
#include "platform/Dialogs.h"
#include "shared/CodeTables.h"
#include "shared/ConfigState.h"
#include "shared/CurveCall.h"
#include "transmitter/RangeChoiceState.h"
#include "ui/InputTypeTables.h"
#include "ui/MainWindow.h"

namespace {

using codes::RangeFamily;

const QString Unlinearized = QStringLiteral("nelinearizováno");
const QString Internal = QStringLiteral("interní");
const QString FromFile = QStringLiteral("ze souboru");
const QString FourWires = QStringLiteral("čtyřvodičově");

// How the largest input signal follows from the range of an input class.
enum class Signal {
    CurveOfLargerEnd,  // the conversion curve at the larger range end
    TotalResistance,   // the maximum entered, ohms
    Voltage,           // range ends in V over the divider ratio
    Current,           // range ends in mA across the sensing resistor
    VoltageDifference, // the maximum entered, V, over the divider ratio
    CurrentDifference, // the maximum entered, mA, across the sensing resistor
    None,              // the input has a range of its own
};

struct ClassRule {
    InputClass cls;
    bool internalAllowed;   // "interní" converts through the curve of KodCidla
    Byte fileCurve;         // KodKrivky with "ze souboru"
    Signal signal;
    RangeFamily fourWires;  // with "čtyřvodičově"
    RangeFamily otherWires; // with any other connection text
};

constexpr Byte Line = codes::curve::PointsTableLine;
constexpr Byte Identity = codes::curve::Identity;

constexpr ClassRule ClassRules[] = {
    {InputClass::ResistanceThermometer, true, Line, Signal::CurveOfLargerEnd,
     RangeFamily::ResistiveFourWire, RangeFamily::ResistiveOther},
    {InputClass::Resistor, true, Line, Signal::CurveOfLargerEnd,
     RangeFamily::ResistiveFourWire, RangeFamily::ResistiveOther},
    {InputClass::ResistanceDifference, true, Line, Signal::TotalResistance,
     RangeFamily::ResistanceDifference, RangeFamily::ResistanceDifference},
    {InputClass::Thermocouple, true, Line, Signal::CurveOfLargerEnd,
     RangeFamily::Thermocouple, RangeFamily::Thermocouple},
    {InputClass::Voltage, false, Line, Signal::Voltage,
     RangeFamily::Voltage, RangeFamily::Voltage},
    {InputClass::Current, false, Line, Signal::Current,
     RangeFamily::Current, RangeFamily::Current},
    {InputClass::VoltageDifference, true, Identity, Signal::VoltageDifference,
     RangeFamily::Difference, RangeFamily::Difference},
    {InputClass::CurrentDifference, true, Identity, Signal::CurrentDifference,
     RangeFamily::Difference, RangeFamily::Difference},
    // Each special input has a range of its own (OwnRanges); no family is tried.
    {InputClass::SpecialInput, false, Line, Signal::None,
     RangeFamily::Difference, RangeFamily::Difference},
};

// "potenciometr" shares its class with "reostat" but has ranges of its own.
struct NamedFamilies {
    const char *name;
    RangeFamily fourWires;
    RangeFamily otherWires;
};

constexpr NamedFamilies OwnFamilies[] = {
    {"potenciometr", RangeFamily::PotentiometerFourWire, RangeFamily::PotentiometerOther},
};

// The special inputs take one range each, without a test.
struct OwnRange {
    const char *name;
    Byte code;
};

constexpr OwnRange OwnRanges[] = {
    {"0...10 V-spec. vstup U/I", codes::RangeSpecial0to10V},
    {"0...20 mA-spec. vstup U/I", codes::RangeSpecial0to20mA},
    {"4...20 mA-spec. vstup U/I", codes::RangeSpecial4to20mA},
};

const ClassRule *findRule(InputClass cls)
{
    for (const ClassRule &rule : ClassRules)
        if (rule.cls == cls)
            return &rule;
    return nullptr;
}

RangeFamily familyOf(const ClassRule &rule, const QString &input, bool fourWires)
{
    for (const NamedFamilies &own : OwnFamilies)
        if (input == QString::fromUtf8(own.name))
            return fourWires ? own.fourWires : own.otherWires;
    return fourWires ? rule.fourWires : rule.otherWires;
}

std::optional<Byte> ownRange(const QString &input)
{
    for (const OwnRange &own : OwnRanges)
        if (input == QString::fromUtf8(own.name))
            return own.code;
    return std::nullopt;
}

// The conversion curve KodKrivky at x.
Extended curve(Extended x)
{
    Teplota = x;
    PrubehCidla();
    return HodnotaCidla;
}

Extended largerEnd()
{
    return HodKonec > HodPocatek ? HodKonec : HodPocatek;
}

Extended endOfLargerMagnitude()
{
    return std::fabs(HodKonec) > std::fabs(HodPocatek) ? HodKonec : HodPocatek;
}

// A voltage or current input measures the signal of its range ends after
// scale (over the divider ratio, or across the sensing resistor). Through a
// points-table line, the larger of the two converted ends; the first end is
// compared as a single.
Extended scaledMaximum(bool fromFile, Extended (*scale)(Extended))
{
    if (!fromFile)
        return std::fabs(scale(endOfLargerMagnitude()));
    const Single atBegin = static_cast<Single>(std::fabs(curve(scale(HodPocatek))));
    const Extended atEnd = std::fabs(curve(scale(HodKonec)));
    return atBegin > atEnd ? atBegin : atEnd;
}

Extended overDivider(Extended x)
{
    return x / DelPomerHod;
}

Extended acrossResistor(Extended x)
{
    return x * SnOdporHod / 1000;
}

Extended largestSignal(Signal signal, bool fromFile)
{
    switch (signal) {
    case Signal::CurveOfLargerEnd:
        return curve(largerEnd());
    case Signal::TotalResistance:
        return CelkovyOdporHod;
    case Signal::Voltage:
        return scaledMaximum(fromFile, overDivider);
    case Signal::Current:
        return scaledMaximum(fromFile, acrossResistor);
    case Signal::VoltageDifference:
        return std::fabs(CelkovyOdporHod / DelPomerHod);
    case Signal::CurrentDifference:
        return std::fabs(CelkovyOdporHod) * SnOdporHod / 1000;
    case Signal::None:
        break;
    }
    return 0;
}

void refuse(const char *message)
{
    KombinaceNeplatna = 1;
    dialogs::ShowMessage(QString::fromUtf8(message));
}

} // namespace

void VolbaHwRozsahu()
{
    RozsahNalezen = 0;
    KombinaceNeplatna = 0;
    const QString input = Form1->Vstup->Text();
    const QString linearization = Form1->Linearizace->Text();

    InputClass cls;
    const ClassRule *rule = FindInputClass(input, cls) ? findRule(cls) : nullptr;
    if (!rule) {
        refuse(ZpravaNeznamyVstup);
        return;
    }
    const bool fromFile = linearization == FromFile;
    const bool linearizationKnown = fromFile || linearization == Unlinearized
                                    || (linearization == Internal && rule->internalAllowed);
    if (!linearizationKnown) {
        refuse(ZpravaLinearizaceNelze);
        return;
    }

    KodCidla = codes::sensorCurveCode(input).value_or(Identity);
    KodKrivky = fromFile ? rule->fileCurve : KodCidla;

    if (const std::optional<Byte> own = ownRange(input)) {
        MaxVstup = 0;
        KodRozsahu = *own;
        RozsahNalezen = 1;
        return;
    }

    MaxVstup = largestSignal(rule->signal, fromFile);
    if (!std::isfinite(MaxVstup))
        return;
    const RangeFamily family = familyOf(*rule, input, Form1->PripCidl->Text() == FourWires);
    if (const std::optional<Byte> code = codes::rangeCodeFor(family, MaxVstup)) {
        KodRozsahu = *code;
        RozsahNalezen = 1;
    }
}
