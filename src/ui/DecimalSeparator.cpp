#include "ui/MainWindow.h"

#include "platform/Numbers.h"
#include "shared/ConfigState.h"

// Turns both separators an operator may type into the regional one. The
// regional setting is probed on every call, so a change of it takes effect
// at once.
void TForm1::UpravaFormatu(QString &text)
{
    Extended probe = 0;
    QChar from;
    QChar to;
    if (rtl::TryStrToFloat(QStringLiteral("1.0"), probe)) {
        DesetinnaTecka = 1;
        from = QLatin1Char(',');
        to = QLatin1Char('.');
    } else {
        // Neither separator converting is an error of the caller's event.
        rtl::StrToFloat(QStringLiteral("1,0"));
        DesetinnaTecka = 0;
        from = QLatin1Char('.');
        to = QLatin1Char(',');
    }
    text.replace(from, to);
}
