/*
 * Checks the entries, asks for a file name and writes the heading and the keyed lines. The table
 * in savedLines gives each line its key, its condition and a function that fetches its value, and
 * writeConfiguration walks it in order. KonfSoubor is shared with the load, so each click must
 * leave it closed.
 */
#include "ui/MainWindow.h"

#include <array>

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "ui/ButtonBusy.h"
#include "ui/ConfigFileFormat.h"
#include "ui/ConfigFileState.h"

// Saves the entries of the configuration tab into a configuration file.

namespace {

// The condition under which a line goes into the file.
enum class Written { Always, ForResistiveInput, ForPointsFile };

struct SavedLine {
    ConfigKey key;
    Written when;
    QString (*value)(const TForm1 &);
};

// The limits are read back as numbers written with '.', whatever the region.
QString limitText(const TEdit *field)
{
    // An entry of 12,5 is written as 12.5.
    return field->Text().replace(QLatin1Char(','), QLatin1Char('.'));
}

QString correctionText(Extended value)
{
    return rtl::FloatToStrFixed(value, 5, 3);
}

// The order is part of the format: the load expects the keys in this sequence and stops at the
// first that does not match.
const std::array<SavedLine, 11> &savedLines()
{
    // The damping gets an s at its end, so 5 is written as 5s, and the load cuts that last
    // character off. The corrections come from the held numbers, not from the text of their
    // fields.
    static const std::array<SavedLine, 11> lines{{
        {ConfigKey::Input, Written::Always, [](const TForm1 &f) { return f.Vstup->Text(); }},
        {ConfigKey::LowerLimit, Written::Always, [](const TForm1 &f) { return limitText(f.Pocatek); }},
        {ConfigKey::UpperLimit, Written::Always, [](const TForm1 &f) { return limitText(f.Konec); }},
        {ConfigKey::Unit, Written::Always, [](const TForm1 &f) { return f.Label8->text(); }},
        {ConfigKey::Linearization, Written::Always, [](const TForm1 &f) { return f.Linearizace->Text(); }},
        {ConfigKey::Damping, Written::Always,
         [](const TForm1 &f) { return f.Tlumeni->Text() + QLatin1Char('s'); }},
        {ConfigKey::FaultCurrent, Written::Always, [](const TForm1 &f) { return f.Chybproud->Text(); }},
        {ConfigKey::Connection, Written::ForResistiveInput, [](const TForm1 &f) { return f.PripCidl->Text(); }},
        {ConfigKey::ParasiticResistance, Written::ForResistiveInput,
         [](const TForm1 &) { return correctionText(KorParRHod); }},
        {ConfigKey::PvCorrection, Written::ForResistiveInput,
         [](const TForm1 &) { return correctionText(KorekcePVHod); }},
        {ConfigKey::PointsFile, Written::ForPointsFile, [](const TForm1 &) { return JmenoLinSouboru; }},
    }};
    return lines;
}

bool isWritten(const TForm1 &form, Written when)
{
    switch (when) {
    case Written::Always:
        return true;
    case Written::ForResistiveInput:
        return IsResistiveInput(form.Vstup->Text());
    case Written::ForPointsFile:
        return form.Linearizace->Text() == QStringLiteral("ze souboru");
    }
    // Not reached for the three enumerators; it gives the function a result on every path.
    return false;
}

void writeConfiguration(const TForm1 &form)
{
    KonfSoubor.Write(ConfigHeading());
    KonfSoubor.WriteLn();
    // The second line end makes the empty line that the load requires after the heading.
    KonfSoubor.WriteLn();
    for (const SavedLine &line : savedLines()) {
        // A line left out leaves no gap, so the next key follows directly.
        if (!isWritten(form, line.when))
            continue;
        KonfSoubor.Write(KeyText(line.key) + line.value(form));
        KonfSoubor.WriteLn();
    }
}

} // namespace

void TForm1::UlosoubClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Enables the button again on the early returns below too, if it was enabled before.
    ButtonBusy busy(Ulosoub);
    // Cleared before the check, so that a 1 from an earlier click does not stop this save.
    ChybaVyplneni = 0;
    Testvyplneni();
    if (ChybaVyplneni == 1)
        return;
    if (!SaveDialog2.Execute())
        return;
    KonfSoubor.Assign(SaveDialog2.FileName);
    try {
        KonfSoubor.Rewrite();
        writeConfiguration(*this);
        KonfSoubor.Close();
        // Set only after the close has succeeded, because buffered text may fail to reach the file
        // as late as that.
        SouborOK = 1;
    } catch (const EInOutError &e) {
        // A file left open after a failed write is dropped, and the file it
        // was to replace stays as it was.
        if (KonfSoubor.IsOpen())
            KonfSoubor.CloseNoCheck();
        dialogs::ShowMessage(QStringLiteral("Chyba c. ") + rtl::IntToStr(e.Code));
    }
}
