/*
 * Rebuilds the configuration tab around the text in Vstup. VstupChange first resets the tab, then
 * resolves the text to an input class and opens the rows and choice lists named by that class's
 * layout. PrepJednotek works from the name instead of the class, because the special inputs share
 * one class but differ in unit. LinearizaceChange calls it again after a new linearization.
 */
#include "ui/MainWindow.h"

#include "shared/ConfigState.h"
#include "ui/ControlRows.h"
#include "ui/InputTypeTables.h"

// The configuration tab follows the chosen input type: its rows, its choice
// lists, its range caption and the unit the range is entered in.

void TForm1::VstupChange(QObject *Sender)
{
    Q_UNUSED(Sender);

    // Every change starts from a reset tab, whatever the new text.
    Transfer1->setValue(0);
    Prenos->setValue(0);
    HideControls({Label10, DelPomer, Label11});
    DelPomer->SetText(QStringLiteral("1"));
    HideControls({Label31, SnOdpor, Label32});
    SnOdpor->SetText(QString());
    korekcePV->SetText(QStringLiteral("0"));
    // The field's text is otherwise converted in korekcePVExit, so the value is reset here
    // together with it.
    KorekcePVHod = 0;
    HideControls({Vol_Jednotka, VolenaJednotka});
    HideControls({Pcelkodpor, CelkovyOdpor, Jcelkodpor});
    CelkovyOdpor->SetText(QString());
    DisableControls({Bevel3, Label4, Label6, Label7, Label15, Label18, S_Dolmez, S_Hormez});
    Pocatek->SetText(QString());
    Konec->SetText(QString());
    PripCidl->SetText(QString());
    Linearizace->SetText(QString());
    DisableControls({Pocatek, Konec});
    HideControls({OVzdStKon, VzdStKon});
    VzdStKon->SetText(QString());
    Chybproud->SetText(QString());
    HideControls({Bevel9, Label13, Label14, KorParR, Button1});
    HideControls({Bevel4, Label1, Label30, korekcePV, Button8});

    const QString name = Vstup->Text();
    Label4->setText(IsSpecialInput(name) ? QStringLiteral("Měřicí rozsah výstupu") : QStringLiteral("Měřicí rozsah"));

    InputClass cls{};
    // Returning here leaves the range fields disabled by the reset above, and NazevVstupu is not
    // updated.
    if (!FindInputClass(name, cls)) {
        Vstup->SetText(QString());
        return;
    }
    const ClassLayout &layout = LayoutOf(cls);

    EnableControls({Label4, Label6, Label7, Label8, Label15, Label18, S_Dolmez, S_Hormez, Linearizace, Pocatek, Konec});
    if (layout.connectionRow) {
        ShowControls({Label3, PripCidl});
    } else {
        HideControls({Label3, PripCidl});
        PripCidl->SetText(QString());
    }
    if (layout.sensingResistorRow)
        ShowControls({Label31, SnOdpor, Label32});

    PrepJednotek();

    Linearizace->Clear();
    Linearizace->SetItems(layout.linearizations);
    // Preset for the three difference classes, whose list holds this one choice.
    if (!layout.linearizationText.isEmpty())
        Linearizace->SetText(layout.linearizationText);
    // The classes that show the connection row rebuild its list; the others have it hidden and
    // either empty the list or leave it.
    switch (layout.connections) {
    case ClassLayout::Connections::Rebuilt:
        PripCidl->Clear();
        PripCidl->SetItems(ConnectionItems());
        break;
    case ClassLayout::Connections::Emptied:
        PripCidl->Clear();
        break;
    case ClassLayout::Connections::Unchanged:
        break;
    }
    if (layout.maximumCaption.isEmpty()) {
        HideControls({Pcelkodpor, CelkovyOdpor, Jcelkodpor});
    } else {
        ShowControls({Pcelkodpor, CelkovyOdpor, Jcelkodpor});
        Pcelkodpor->setText(layout.maximumCaption);
    }

    NazevVstupu = Vstup->Text();
}

// Takes the unit from the name in Vstup; an unknown name changes nothing. For example,
// "Pt100/3850" gives code 32 and "°C" on both range labels but leaves Jcelkodpor alone, while
// "proud" gives code 39, puts "mA" on all three labels and fills the unit box.
void TForm1::PrepJednotek()
{
    const UnitSetup *setup = FindUnitSetup(Vstup->Text());
    if (!setup)
        return;
    ZvolenaJednotka = setup->code;
    Label8->setText(setup->rangeUnit);
    Label9->setText(setup->rangeUnit);
    if (setup->setsMaximumUnit)
        Jcelkodpor->setText(setup->rangeUnit);
    if (!setup->unitBoxText.isEmpty())
        VolenaJednotka->SetText(setup->unitBoxText);
}
