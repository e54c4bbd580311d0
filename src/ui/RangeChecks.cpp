/*
 * Checks a range field on exit in a fixed order: reformat the text, parse it into the shared
 * value, then test that value against the band and the minimum span. Both handlers go through one
 * routine and differ only in the field, value, flag and messages they pass. The tests read the
 * shared values and leave their limits and flags in the range check state, so parsing has to come
 * first.
 */
#include "ui/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "ui/InputTypeTables.h"
#include "ui/RangeCheckState.h"

// Exit checks of the two range fields: the value, its band and the span.

namespace {

// The value and the flag are references to shared variables, so the flag read after TestMez is the
// one it has just set.
struct RangeField {
    TEdit *edit;
    Extended &value;
    const Byte &outsideBand;
    QString badNumber;
    QString bandMessage;
};

QString limitText(Extended value)
{
    return rtl::FloatToStrFixed(value, 3, 3);
}

bool isCurrentInput(const QString &name)
{
    InputClass cls{};
    return FindInputClass(name, cls) && (cls == InputClass::Current || cls == InputClass::CurrentDifference);
}

void checkRangeField(TForm1 &form, const RangeField &field)
{
    QString text = field.edit->Text();
    if (text.isEmpty())
        return;
    form.UpravaFormatu(text);
    field.edit->SetText(text);

    // The band and the span of a current input follow from the resistor.
    if (isCurrentInput(form.Vstup->Text()) && SnOdporHod == 0) {
        dialogs::ShowMessage(QStringLiteral("Není zadána hodnota snímacího odporu."));
        SetFocusIfCan(form.SnOdpor);
        return;
    }
    if (!rtl::TryStrToFloat(text, field.value)) {
        dialogs::ShowMessage(field.badNumber);
        SetFocusIfCan(field.edit);
        return;
    }

    // TestMez judges both fields, but only the flag of the field being left is reported here.
    form.TestMez();
    if (field.outsideBand == 1) {
        dialogs::ShowMessage(field.bandMessage + limitText(MinMez) + QStringLiteral(" až ") + limitText(MaxMez)
                             + QLatin1Char(' ') + JednotkaText);
        SetFocusIfCan(field.edit);
    }
    // This runs even after a band message, so one exit can show two: for Pt100/3850 with 850 to
    // 860, the end exceeds 850 and the span 10 is below 25.
    form.TestRozpeti();
    if (ChybaRozpeti == 1) {
        dialogs::ShowMessage(QStringLiteral("Povolené minimální rozpětí je ") + limitText(MinRozpeti)
                             + QLatin1Char(' ') + JednotkaText);
        SetFocusIfCan(field.edit);
    }
}

} // namespace

void TForm1::PocatekExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    checkRangeField(*this, {Pocatek, HodPocatek, ChybaPocatek, QStringLiteral("Špatně zadaná dolní mez."),
                            QStringLiteral("Dolní hodnota rozsahu musí být v intervalu ")});
}

void TForm1::KonecExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    checkRangeField(*this, {Konec, HodKonec, ChybaKonec, QStringLiteral("Špatně zadaná horní mez"),
                            QStringLiteral("Horní hodnota rozsahu musí být v intervalu ")});
}
