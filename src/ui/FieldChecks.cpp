#include "ui/MainWindow.h"

#include <cmath>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "ui/SingleValue.h"

// Exit and change checks of the number fields beside the range: sensing
// resistor, divider ratio, maximum of the difference inputs, corrections.

namespace {

// Normalises the separator of a field left by the operator and writes the
// text back; false when the field is empty.
bool normaliseField(TForm1 &form, TEdit *edit, QString &text)
{
    text = edit->Text();
    if (text.isEmpty())
        return false;
    form.UpravaFormatu(text);
    edit->SetText(text);
    return true;
}

} // namespace

void TForm1::SnOdporChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString text = SnOdpor->Text();
    if (text.isEmpty())
        return;
    if (!rtl::TryStrToFloat(text, SnOdporHod)) {
        dialogs::ShowMessage(QStringLiteral("Špatně zadaná hodnota snímacího odporu."));
        SnOdpor->SetText(QString());
    }
}

void TForm1::SnOdporExit(QObject *Sender)
{
    QString text;
    if (normaliseField(*this, SnOdpor, text) && SnOdporHod == 0) {
        dialogs::ShowMessage(QStringLiteral("Zadana hodnota snímacího odporu nesmí být 0."));
        SetFocusIfCan(SnOdpor);
    }
    // The band and the span of the current inputs depend on the resistor.
    KonecExit(Sender);
}

void TForm1::DelPomerChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString text = DelPomer->Text();
    if (text.isEmpty())
        return;
    if (!rtl::TryStrToFloat(text, DelPomerHod)) {
        dialogs::ShowMessage(QStringLiteral("špatně zadaná hodnota dělícího poměru"));
        DelPomer->SetText(QString());
    }
}

void TForm1::DelPomerExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    QString text;
    normaliseField(*this, DelPomer, text);
}

void TForm1::CelkovyOdporExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    QString text;
    if (!normaliseField(*this, CelkovyOdpor, text))
        return;
    if (!rtl::TryStrToFloat(text, CelkovyOdporHod)) {
        dialogs::ShowMessage(QStringLiteral("Špatně zadaná hodnota celkového odporu potenciometru."));
        SetFocusIfCan(CelkovyOdpor);
        return;
    }
    if (Vstup->Text() != QStringLiteral("rozdíl dvou proudů"))
        return;
    // Without a resistor the highest current is not defined.
    if (SnOdporHod == 0) {
        dialogs::ShowMessage(QStringLiteral("Není zadána hodnota snímacího odporu."));
        SetFocusIfCan(SnOdpor);
        return;
    }
    // The current that drops 0.128 V across the resistor, in mA.
    const Extended highest = (0.128L / SnOdporHod) * 1000;
    if (CelkovyOdporHod > highest) {
        // The limit shown to three decimals, in the regional notation.
        Extended shown = std::nearbyint(0.128L / SnOdporHod * 1000000) / 1000;
        if (!std::isfinite(shown))
            shown = highest;
        dialogs::ShowMessage(QStringLiteral("Maximální hodnota proudu musí být v intervalu 0 až ") + rtl::FloatToStrG(shown)
                             + QStringLiteral(" mA"));
        SetFocusIfCan(CelkovyOdpor);
    }
}

void TForm1::KorParRExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    QString text;
    if (!normaliseField(*this, KorParR, text))
        return;
    Extended value = 0;
    if (rtl::TryStrToFloat(text, value)) {
        KorParRHod = ToSingle(value);
    } else {
        dialogs::ShowMessage(QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu."));
        KorParR->SetText(QString());
    }
}

void TForm1::korekcePVExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    QString text;
    if (!normaliseField(*this, korekcePV, text))
        return;
    if (!rtl::TryStrToFloat(text, KorekcePVHod)) {
        dialogs::ShowMessage(QStringLiteral("Špatně zadaná hodnota korekce měřeného odporu."));
        korekcePV->SetText(QString());
    }
}
