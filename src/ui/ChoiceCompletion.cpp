/*
 * Looks up the first typed character in a table and replaces the box's text with the full entry
 * found there. An unknown character or an empty box clears the text and returns the focus.
 */
#include "ui/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "ui/InputTypeTables.h"

// Choice boxes that complete a typed text from its first character.

void TForm1::PripCidlChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString typed = PripCidl->Text();
    // The empty test comes first because front() needs at least one character.
    const ConnectionCompletion *completion = typed.isEmpty() ? nullptr : FindConnectionCompletion(typed.front());
    if (completion) {
        PripCidl->SetText(completion->completed);
        // An entry with an empty refusedFor suits every input type; otherwise it is refused for
        // the one type it names.
        if (completion->refusedFor.isEmpty() || Vstup->Text() != completion->refusedFor)
            return;
    }
    // Reached without a match and also after a refused one, whose completed text is already in the
    // box.
    PripCidl->SetText(QString());
    dialogs::ShowMessage(QStringLiteral("špatně zadaný způsob připojení čidla"));
    SetFocusIfCan(PripCidl);
}

void TForm1::VolenaJednotkaChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString typed = VolenaJednotka->Text();
    const UnitCompletion *completion = typed.isEmpty() ? nullptr : FindUnitCompletion(typed.front());
    if (!completion) {
        VolenaJednotka->SetText(QString());
        SetFocusIfCan(VolenaJednotka);
        return;
    }
    VolenaJednotka->SetText(completion->completed);
    ZvolenaJednotka = completion->code;
    Label8->setText(completion->rangeUnit);
    Label9->setText(completion->rangeUnit);
}
