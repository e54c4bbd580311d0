#pragma once

#include <QString>
#include <QStringList>

#include "shared/Types.h"

// The input types the configuration tab knows and what each decision of the
// tab makes of them. Every key is the whole visible text of a combo box.

enum class InputClass {
    ResistanceThermometer,
    Resistor,             // "reostat", "potenciometr"
    ResistanceDifference,
    Thermocouple,
    Voltage,              // "napětí"
    VoltageDifference,
    Current,              // "proud"
    CurrentDifference,
    SpecialInput,         // the three "spec. vstup U/I" inputs
};

// The class of an accepted input-type name; false for any other text.
bool FindInputClass(const QString &name, InputClass &cls);

// Rows and choice lists of the tab, by input class.
struct ClassLayout {
    InputClass cls;
    bool connectionRow;
    bool sensingResistorRow;
    QStringList linearizations;   // the new list of Linearizace
    QString linearizationText;    // set into Linearizace when not empty
    enum class Connections { Rebuilt, Emptied, Unchanged } connections;
    QString maximumCaption;       // caption of the maximum-value row; empty: row hidden
};
const ClassLayout &LayoutOf(InputClass cls);

// The connection list of the inputs with a sensor connection.
QStringList ConnectionItems();

// Unit set-up by the input-type name.
struct UnitSetup {
    QStringList names;
    Byte code;
    QString rangeUnit;           // Label8, Label9
    bool setsMaximumUnit;        // Jcelkodpor takes rangeUnit
    QString unitBoxText;         // VolenaJednotka; empty: unchanged
};
const UnitSetup *FindUnitSetup(const QString &name);

// Unit of a resistance thermometer by the linearization text.
struct LinearizationUnit {
    QString linearization;
    Byte code;
    QString unit;                // Label8, Label9, Label26
};
const LinearizationUnit *FindLinearizationUnit(const QString &linearization);

// Completion of a typed connection from its first character; the completed
// connection is refused for one input type.
struct ConnectionCompletion {
    QString firstCharacters;     // each character of it starts the completed text
    QString completed;
    QString refusedFor;
};
const ConnectionCompletion *FindConnectionCompletion(QChar first);

// Completion of a typed unit from its first character, with its code.
struct UnitCompletion {
    QString firstCharacters;
    QString completed;
    Byte code;
    QString rangeUnit;           // Label8, Label9
};
const UnitCompletion *FindUnitCompletion(QChar first);

// The linearization texts every input accepts, with the range caption each
// gives; the points file is read for one of them.
struct LinearizationChoice {
    QString text;
    QString rangeCaption;
    bool pointsFile;
};
const LinearizationChoice *FindLinearizationChoice(const QString &text);

// Names of the special inputs, which label their range as the output range.
bool IsSpecialInput(const QString &name);
