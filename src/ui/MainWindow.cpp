#include "ui/MainWindow.h"

#include <QScreen>

#include "link/LinkState.h"
#include "platform/Guard.h"
#include "platform/Widgets.h"
#include "shared/ConfigState.h"
#include "ui/Logo.h"

TForm1 *Form1 = nullptr;

namespace {
const QString TextFileFilter = QStringLiteral("*.txt|*.txt|*.*|*.*");

// An operation that talks to the transmitter does not start while another
// one's request waits for its reply: the link holds one request at a time,
// and the late one would ask its question, change fields and close the port
// under the waiting one. Such a click, or measurement tick, is dropped.
template <class Handler>
auto unlessRequestPending(Handler handler)
{
    return [handler]() mutable {
        if (!RequestPending())
            handler();
    };
}

// Binds the click of a button whose operation talks to the transmitter.
template <class Handler>
void OnTransferClick(TButton *button, QObject *context, Handler handler)
{
    OnEvent(button, &TButton::Click, context, unlessRequestPending(handler));
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    Form1 = this;
    setupUi(this);
    Image1->setPixmap(MakerLogo(Image1->size()));
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(1500);

    OpenDialog1.Filter = TextFileFilter;
    OpenDialog1.Title = QStringLiteral("Linearizační soubor");
    SaveDialog2.DefaultExt = QStringLiteral("txt");
    SaveDialog2.Filter = TextFileFilter;

    wireHandlers();
    FormCreate(this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::wireHandlers()
{
    // User note
    OnEvent(EditUzPozn, &TEdit::Change, this, [this] { EditUzPoznChange(EditUzPozn); });
    OnTransferClick(Uloz_Pozn, this, [this] { Uloz_PoznClick(Uloz_Pozn); });
    OnTransferClick(Prec_Pozn, this, [this] { Prec_PoznClick(Prec_Pozn); });

    // MODBUS address and line parameters
    OnEvent(EdModbAddr, &TEdit::Exit, this, [this] { EdModbAddrExit(EdModbAddr); });
    OnTransferClick(ButRdModbAddr, this, [this] { ButRdModbAddrClick(ButRdModbAddr); });
    OnTransferClick(ButWrModbAddr, this, [this] { ButWrModbAddrClick(ButWrModbAddr); });
    OnTransferClick(ButRdComPar, this, [this] { ButRdComParClick(ButRdComPar); });
    OnTransferClick(ButWrBdRate, this, [this] { ButWrBdRateClick(ButWrBdRate); });
    OnTransferClick(ButWrPar, this, [this] { ButWrParClick(ButWrPar); });

    // Branding and the reference-setting buttons.
    OnEvent(KOVELT, &TButton::Click, this, [this] { KOVELTClick(KOVELT); });
    OnEvent(MALVERO, &TButton::Click, this, [this] { MALVEROClick(MALVERO); });
    OnEvent(DUBRAN, &TButton::Click, this, [this] { DUBRANClick(DUBRAN); });
    OnEvent(S_Dolmez, &TButton::Click, this, [this] { S_DolmezClick(S_Dolmez); });
    OnEvent(S_Hormez, &TButton::Click, this, [this] { S_HormezClick(S_Hormez); });

    // Port choice.
    OnEvent(SEtCom, &TRadioGroup::Click, this, [this] { SEtComClick(SEtCom); });

    // Input-type model
    OnEvent(Vstup, &TComboBox::Change, this, [this] { VstupChange(Vstup); });
    OnEvent(PripCidl, &TComboBox::Change, this, [this] { PripCidlChange(PripCidl); });
    OnEvent(Linearizace, &TComboBox::Change, this, [this] { LinearizaceChange(Linearizace); });
    OnEvent(VolenaJednotka, &TComboBox::Change, this, [this] { VolenaJednotkaChange(VolenaJednotka); });

    // Range limits and span checks
    OnEvent(Pocatek, &TEdit::Exit, this, [this] { PocatekExit(Pocatek); });
    OnEvent(Konec, &TEdit::Exit, this, [this] { KonecExit(Konec); });

    // Field checks
    OnEvent(Tlumeni, &TEdit::Exit, this, [this] { TlumeniExit(Tlumeni); });
    OnEvent(SnOdpor, &TEdit::Change, this, [this] { SnOdporChange(SnOdpor); });
    OnEvent(SnOdpor, &TEdit::Exit, this, [this] { SnOdporExit(SnOdpor); });
    OnEvent(DelPomer, &TEdit::Change, this, [this] { DelPomerChange(DelPomer); });
    OnEvent(DelPomer, &TEdit::Exit, this, [this] { DelPomerExit(DelPomer); });
    // The file name's field re-reads the divider ratio.
    OnEvent(Edit1, &TEdit::Change, this, [this] { DelPomerChange(Edit1); });
    OnEvent(Edit1, &TEdit::Exit, this, [this] { DelPomerExit(Edit1); });
    OnEvent(CelkovyOdpor, &TEdit::Exit, this, [this] { CelkovyOdporExit(CelkovyOdpor); });
    OnEvent(Chybproud, &TComboBox::Exit, this, [this] { ChybproudExit(Chybproud); });
    OnEvent(VzdStKon, &TComboBox::Exit, this, [this] { VzdStKonExit(VzdStKon); });
    OnEvent(KorParR, &TEdit::Exit, this, [this] { KorParRExit(KorParR); });
    OnEvent(korekcePV, &TEdit::Exit, this, [this] { korekcePVExit(korekcePV); });

    // Configuration write and corrections.
    OnTransferClick(Poslat, this, [this] { PoslatClick(Poslat); });
    OnTransferClick(Button8, this, [this] { Button8Click(Button8); });
    OnTransferClick(Button1, this, [this] { Button1Click(Button1); });

    // Configuration read and measurement.
    OnTransferClick(Precist, this, [this] { PrecistClick(Precist); });
    OnTransferClick(Button2, this, [this] { Button2Click(Button2); });
    OnTransferClick(Start_Mer, this, [this] { Start_MerClick(Start_Mer); });
    OnEvent(Stop_mer, &TButton::Click, this, [this] { Stop_merClick(Stop_mer); });
    connect(Timer3, &QTimer::timeout, this,
            [tick = unlessRequestPending([this] { Timer3Timer(Timer3); })]() mutable { guarded(tick); });

    // Configuration text file
    OnEvent(Ulosoub, &TButton::Click, this, [this] { UlosoubClick(Ulosoub); });
    OnEvent(ctisoub, &TButton::Click, this, [this] { ctisoubClick(ctisoub); });
}

void TForm1::FormCreate(QObject *Sender)
{
    KOVELTClick(Sender);
    DelPomerHod = 1.0L;
}

void TForm1::S_DolmezClick(QObject *)
{
}

void TForm1::S_HormezClick(QObject *)
{
}

void TForm1::MereniClick(QObject *)
{
}
