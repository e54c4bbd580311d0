#include "ui/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "ui/ChoiceTables.h"

// Choice boxes that carry no value: a typed text must be one of the items.

namespace {

void checkChoice(TComboBox *box, const QStringList &accepted, const QString &message)
{
    const QString text = box->Text();
    if (text.isEmpty() || accepted.contains(text))
        return;
    dialogs::ShowMessage(message);
    box->SetText(QString());
    SetFocusIfCan(box);
}

} // namespace

void TForm1::ChybproudExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    checkChoice(Chybproud, FaultCurrentChoices(), QStringLiteral("Špatně zadaná volba chybového proudu"));
}

void TForm1::VzdStKonExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    checkChoice(VzdStKon, ColdJunctionChoices(), QStringLiteral("Špatně zadaná volba vzdálenosti studeného konce."));
}
