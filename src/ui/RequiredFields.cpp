#include "ui/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "ui/RequiredFieldTable.h"

// Stops at the first entry the chosen input type needs and does not have.
void TForm1::Testvyplneni()
{
    for (const RequiredEntry &entry : RequiredEntries()) {
        if (!entry.inputs.isEmpty() && !entry.inputs.contains(Vstup->Text()))
            continue;
        if (!entry.linearization.isEmpty() && Linearizace->Text() != entry.linearization)
            continue;
        if (!entry.text(*this).isEmpty())
            continue;
        dialogs::ShowMessage(entry.message);
        if (entry.focus)
            SetFocusIfCan(entry.focus(*this));
        ChybaVyplneni = 1;
        return;
    }
}
