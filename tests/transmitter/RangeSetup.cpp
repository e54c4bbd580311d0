/*
 * Copies a test row into the form's texts and the shared range variables.
 */
#include "RangeSetup.h"

#include "platform/Numbers.h"
#include "shared/ConfigState.h"
#include "shared/LinState.h"
#include "shared/PointsTable.h"
#include "ui/MainWindow.h"

void RangeSetup::apply() const
{
    Form1->Vstup->SetText(input);
    Form1->Linearizace->SetText(linearization);
    Form1->PripCidl->SetText(connection);
    Form1->Pocatek->SetText(rtl::FloatToStrG(begin));
    Form1->Konec->SetText(rtl::FloatToStrG(end));
    // The range is stored as numbers too, in both pairs of variables, because setting the texts
    // runs no field check that would do it.
    HodPocatek = RozsahPocatek = begin;
    HodKonec = RozsahKonec = end;
    SnOdporHod = resistor;
    DelPomerHod = divider;
    CelkovyOdporHod = total;
    SmerniceTab = slope;
    PosunTab = offset;
    ZvolenaJednotka = unit;
}

// Leaves the rest at the defaults: divider 1, other numbers 0.
RangeSetup setup(const char *input, const char *linearization)
{
    RangeSetup s;
    s.input = QString::fromUtf8(input);
    s.linearization = QString::fromUtf8(linearization);
    return s;
}
