/*
 * Applies a new linearization text to the tab: range caption, file name row, correction controls
 * and units. A choice that uses a points file runs vyber_souboru first, and if SouborOK is then 0
 * the tab is rebuilt through VstupChange. An unknown text is cleared and reported at the end.
 */
#include "ui/MainWindow.h"

#include "platform/Dialogs.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "ui/ControlRows.h"
#include "ui/InputTypeTables.h"

void TForm1::LinearizaceChange(QObject *Sender)
{
    HideControls({Vol_Jednotka, VolenaJednotka});

    const LinearizationChoice *choice = FindLinearizationChoice(Linearizace->Text());
    const bool fromFile = choice && choice->pointsFile;
    Label27->setVisible(fromFile);
    Label27->setEnabled(fromFile);
    // The file name is shown, never edited.
    Edit1->setVisible(fromFile);

    if (choice) {
        Label4->setText(choice->rangeCaption);
        if (fromFile) {
            Label8->setText(QString());
            Label9->setText(QString());
            vyber_souboru();
            if (SouborOK == 0) {
                Linearizace->Clear();
                VstupChange(Sender);
            }
            SouborNacten = 1;
        }
    }

    // Refills the labels blanked for a points file. It must precede the thermometer block, which
    // overrides it: Pt100/3850 with "nelinearizováno" gets 32 and "°C" here, then 37 and "Ohm".
    PrepJednotek();

    InputClass cls{};
    if (FindInputClass(Vstup->Text(), cls) && cls == InputClass::ResistanceThermometer) {
        // Read again because VstupChange may have emptied the box.
        const QString linearization = Linearizace->Text();
        if (linearization == QStringLiteral("nelinearizováno")) {
            ZapParR();
            VypKorPV();
        } else {
            ZapKorPV();
            ZapParR();
        }
        if (const LinearizationUnit *unit = FindLinearizationUnit(linearization)) {
            ZvolenaJednotka = unit->code;
            Label8->setText(unit->unit);
            Label9->setText(unit->unit);
            Label26->setText(unit->unit);
        }
    }

    if (!choice) {
        Linearizace->SetText(QString());
        dialogs::ShowMessage(QStringLiteral("špatně zadaný způsob linearizace"));
    }
}
