/*
 * Holds the fixed tables behind the configuration tab and the lookups that search them. A name
 * leads to its class through FindInputClass, and the class to its rows and lists through LayoutOf;
 * units are found separately, by input name or by linearization text. Typed connections and units
 * are completed from their first character. The tables are function-local statics, built on first
 * use and never changed, so the returned pointers and references stay valid while the program
 * runs.
 */
#include "ui/InputTypeTables.h"

#include <array>
#include <cstddef>

#include <QtGlobal>

namespace {

struct NamedClass {
    QString name;
    InputClass cls;
};

// The comparison is exact and case-sensitive, so a name must be spelled here just as in
// unitSetups, where each of these 23 names stands in one row. A name added here alone would get a
// layout but no unit.
const std::array<NamedClass, 23> &inputNames()
{
    static const std::array<NamedClass, 23> rows{{
        {QStringLiteral("Pt100/3850"), InputClass::ResistanceThermometer},
        {QStringLiteral("Pt1000/3850"), InputClass::ResistanceThermometer},
        {QStringLiteral("Ni100/6180"), InputClass::ResistanceThermometer},
        {QStringLiteral("Ni1000/6180"), InputClass::ResistanceThermometer},
        {QStringLiteral("reostat"), InputClass::Resistor},
        {QStringLiteral("potenciometr"), InputClass::Resistor},
        {QStringLiteral("rozdíl dvou rezistorů"), InputClass::ResistanceDifference},
        {QStringLiteral("termočlánek B"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek E"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek J"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek K"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek L"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek N"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek R"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek S"), InputClass::Thermocouple},
        {QStringLiteral("termočlánek T"), InputClass::Thermocouple},
        {QStringLiteral("napětí"), InputClass::Voltage},
        {QStringLiteral("rozdíl dvou napětí"), InputClass::VoltageDifference},
        {QStringLiteral("proud"), InputClass::Current},
        {QStringLiteral("rozdíl dvou proudů"), InputClass::CurrentDifference},
        {QStringLiteral("0...10 V-spec. vstup U/I"), InputClass::SpecialInput},
        {QStringLiteral("0...20 mA-spec. vstup U/I"), InputClass::SpecialInput},
        {QStringLiteral("4...20 mA-spec. vstup U/I"), InputClass::SpecialInput},
    }};
    return rows;
}

using Connections = ClassLayout::Connections;

// LayoutOf indexes these rows by the enum value, so their order must follow InputClass. An empty
// text before the Connections value means no linearization is preset, and an empty last field
// hides the maximum-value row. Of the nine classes, "interní" is offered to resistance
// thermometers and thermocouples alone.
const std::array<ClassLayout, 9> &classLayouts()
{
    const QString internal = QStringLiteral("interní");
    const QString none = QStringLiteral("nelinearizováno");
    const QString file = QStringLiteral("ze souboru");
    static const std::array<ClassLayout, 9> rows{{
        {InputClass::ResistanceThermometer, true, false, {internal, none, file}, {}, Connections::Rebuilt, {}},
        {InputClass::Resistor, true, false, {none, file}, {}, Connections::Rebuilt, {}},
        {InputClass::ResistanceDifference, false, false, {none}, none, Connections::Emptied,
         QStringLiteral("Max. hodnota součtu obou rezistorů")},
        {InputClass::Thermocouple, false, false, {internal, none, file}, {}, Connections::Unchanged, {}},
        {InputClass::Voltage, false, false, {none, file}, {}, Connections::Unchanged, {}},
        {InputClass::VoltageDifference, false, false, {none}, none, Connections::Emptied,
         QStringLiteral("Maximální hodnota měřených napětí")},
        {InputClass::Current, false, true, {none, file}, {}, Connections::Unchanged, {}},
        {InputClass::CurrentDifference, false, true, {none}, none, Connections::Emptied,
         QStringLiteral("Maximální hodnota měřených proudů")},
        // The special inputs take their signal as it comes or through a points file.
        {InputClass::SpecialInput, false, false, {none, file}, {}, Connections::Unchanged, {}},
    }};
    return rows;
}

// The flag after the unit tells whether the maximum-value row takes that unit too; the temperature
// inputs leave it as it was. The last field is the text for the unit box, and empty keeps the
// present one, so "napětí" leaves the box alone while "0...10 V-spec. vstup U/I" sets it.
const std::array<UnitSetup, 7> &unitSetups()
{
    const QString ohm = QStringLiteral("Ohm");
    const QString volt = QStringLiteral("V");
    const QString milliampere = QStringLiteral("mA");
    const QString noUnit = QStringLiteral("Bez jednotky");
    static const std::array<UnitSetup, 7> rows{{
        {{QStringLiteral("Pt100/3850"), QStringLiteral("Pt1000/3850"), QStringLiteral("Ni100/6180"),
          QStringLiteral("Ni1000/6180"), QStringLiteral("termočlánek B"), QStringLiteral("termočlánek E"),
          QStringLiteral("termočlánek J"), QStringLiteral("termočlánek K"), QStringLiteral("termočlánek L"),
          QStringLiteral("termočlánek N"), QStringLiteral("termočlánek R"), QStringLiteral("termočlánek S"),
          QStringLiteral("termočlánek T")},
         32, QStringLiteral("°C"), false, {}},
        {{QStringLiteral("reostat"), QStringLiteral("potenciometr")}, 37, ohm, true, {}},
        // The two difference inputs are entered in the unit of the signals they subtract.
        {{QStringLiteral("rozdíl dvou rezistorů")}, 37, ohm, true, {}},
        {{QStringLiteral("napětí")}, 58, volt, true, {}},
        {{QStringLiteral("rozdíl dvou napětí")}, 58, volt, true, {}},
        {{QStringLiteral("0...10 V-spec. vstup U/I")}, 58, volt, true, noUnit},
        {{QStringLiteral("proud"), QStringLiteral("rozdíl dvou proudů"), QStringLiteral("0...20 mA-spec. vstup U/I"),
          QStringLiteral("4...20 mA-spec. vstup U/I")},
         39, milliampere, true, noUnit},
    }};
    return rows;
}

// The last row matches an empty linearization box and gives code 251 with blank unit labels. A
// text in none of the rows yields null, and LinearizaceChange then keeps the unit that
// PrepJednotek set.
const std::array<LinearizationUnit, 4> &linearizationUnits()
{
    static const std::array<LinearizationUnit, 4> rows{{
        {QStringLiteral("nelinearizováno"), 37, QStringLiteral("Ohm")},
        {QStringLiteral("ze souboru"), 32, QStringLiteral("°C")},
        {QStringLiteral("interní"), 32, QStringLiteral("°C")},
        {QString(), 251, QString()},
    }};
    return rows;
}

// An empty text has no row here, unlike in linearizationUnits, so LinearizaceChange reports it as
// a wrong choice.
const std::array<LinearizationChoice, 3> &linearizationChoices()
{
    static const std::array<LinearizationChoice, 3> rows{{
        {QStringLiteral("nelinearizováno"), QStringLiteral("Měřicí vstupní rozsah"), false},
        {QStringLiteral("interní"), QStringLiteral("Měřicí vstupní rozsah"), false},
        {QStringLiteral("ze souboru"), QStringLiteral("Měřicí vstupní rozsah po linearizaci"), true},
    }};
    return rows;
}

// The first field is a set of single characters, not a prefix: either "Č", "č", "C" or "c" leads
// to the four-wire text, so it can be typed without the diacritic.
const std::array<ConnectionCompletion, 3> &connectionCompletions()
{
    static const std::array<ConnectionCompletion, 3> rows{{
        // A potentiometer needs its wiper: two wires cannot carry it.
        {QStringLiteral("Dd"), QStringLiteral("dvouvodičově"), QStringLiteral("potenciometr")},
        {QStringLiteral("Tt"), QStringLiteral("třívodičově"), {}},
        {QStringLiteral("ČčCc"), QStringLiteral("čtyřvodičově"), {}},
    }};
    return rows;
}

// No character stands in two rows, so their order does not matter. The completed text and the
// range unit differ only in the last row: "b" completes to "Bez jednotky" with code 251 and an
// empty range unit.
const std::array<UnitCompletion, 6> &unitCompletions()
{
    static const std::array<UnitCompletion, 6> rows{{
        {QStringLiteral("°"), QStringLiteral("°C"), 32, QStringLiteral("°C")},
        {QStringLiteral("Oo"), QStringLiteral("Ohm"), 37, QStringLiteral("Ohm")},
        {QStringLiteral("Vv"), QStringLiteral("V"), 58, QStringLiteral("V")},
        {QStringLiteral("mM"), QStringLiteral("mA"), 39, QStringLiteral("mA")},
        {QStringLiteral("%"), QStringLiteral("%"), 57, QStringLiteral("%")},
        {QStringLiteral("bB"), QStringLiteral("Bez jednotky"), 251, QString()},
    }};
    return rows;
}

// Shared search of both completion tables; the first row whose set holds the character wins, and
// null means no completion. The match is case-sensitive, which is why the tables list both cases.
// The result points into the given table, so that table must outlive it.
template <class Rows>
const typename Rows::value_type *completionOf(const Rows &rows, QChar first)
{
    for (const auto &row : rows)
        if (row.firstCharacters.contains(first))
            return &row;
    return nullptr;
}

} // namespace

// On failure cls keeps the caller's value, so the result must be checked before cls is used.
bool FindInputClass(const QString &name, InputClass &cls)
{
    for (const NamedClass &row : inputNames()) {
        if (row.name == name) {
            cls = row.cls;
            return true;
        }
    }
    return false;
}

// Indexes directly instead of searching: Thermocouple has the value 3 and takes the fourth row.
// The assertion catches a misplaced row in debug builds only, so a new class needs its row at the
// matching position.
const ClassLayout &LayoutOf(InputClass cls)
{
    // The rows stand in the order of the classes.
    const ClassLayout &row = classLayouts()[static_cast<std::size_t>(cls)];
    Q_ASSERT(row.cls == cls);
    return row;
}

// The two-wire connection is not offered in the list, though typing "d" can still complete to it.
QStringList ConnectionItems()
{
    return {QStringLiteral("třívodičově"), QStringLiteral("čtyřvodičově")};
}

// Membership in a list of whole names, not a substring search: "proud" does not match "rozdíl dvou
// proudů" by its letters.
const UnitSetup *FindUnitSetup(const QString &name)
{
    for (const UnitSetup &row : unitSetups())
        if (row.names.contains(name))
            return &row;
    return nullptr;
}

const LinearizationUnit *FindLinearizationUnit(const QString &linearization)
{
    for (const LinearizationUnit &row : linearizationUnits())
        if (row.linearization == linearization)
            return &row;
    return nullptr;
}

const LinearizationChoice *FindLinearizationChoice(const QString &text)
{
    for (const LinearizationChoice &row : linearizationChoices())
        if (row.text == text)
            return &row;
    return nullptr;
}

const ConnectionCompletion *FindConnectionCompletion(QChar first)
{
    return completionOf(connectionCompletions(), first);
}

const UnitCompletion *FindUnitCompletion(QChar first)
{
    return completionOf(unitCompletions(), first);
}

// The lookup result is tested first because a value-initialised cls is itself a valid class,
// ResistanceThermometer.
bool IsSpecialInput(const QString &name)
{
    InputClass cls{};
    return FindInputClass(name, cls) && cls == InputClass::SpecialInput;
}
