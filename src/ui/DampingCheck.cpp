#include "ui/MainWindow.h"

#include <limits>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "ui/SingleValue.h"

// The damping time and the filter coefficient the transmitter derives from it.

namespace {

// Infinities from a vanishing denominator are clamped like any other value.
static_assert(std::numeric_limits<Extended>::is_iec559, "the coefficient relies on IEEE arithmetic");

constexpr Extended ShortestDamping = 0.3L;
constexpr Extended LongestDamping = 30;

Single filterCoefficient(Extended t)
{
    Single k = ToSingle(1 / (((-0.011217625L * t) * t + 13.7776336L * t) + (-3.41301846L)));
    if (k < 0.002L)
        k = 0.002f;
    if (k > 1)
        k = 1;
    return k;
}

} // namespace

void TForm1::TlumeniExit(QObject *Sender)
{
    Q_UNUSED(Sender);
    QString text = Tlumeni->Text();
    if (text.isEmpty())
        return;
    UpravaFormatu(text);
    Tlumeni->SetText(text);

    // A text that does not convert leaves the value before it, which is
    // still tested and turned into a coefficient.
    if (!rtl::TryStrToFloat(text, TlumeniHod)) {
        dialogs::ShowMessage(QStringLiteral("Císlo je špatne definováno."));
        SetFocusIfCan(Tlumeni);
    }
    if (TlumeniHod < ShortestDamping || TlumeniHod > LongestDamping) {
        dialogs::ShowMessage(QStringLiteral("Tlumení musí být v rozsahu 0.3...30 s."));
        SetFocusIfCan(Tlumeni);
    }
    TlumeniSingl = ToSingle(TlumeniHod);
    KoefFiltru = filterCoefficient(TlumeniHod);
}
