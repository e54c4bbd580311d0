#include "ui/MainWindow.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    Form1 = this;
    setupUi(this);
    wireHandlers();
}

void TForm1::wireHandlers()
{
    // User note
    OnEvent(EditUzPozn, &TEdit::Change, this, [this] { EditUzPoznChange(EditUzPozn); });
    OnEvent(Uloz_Pozn, &TButton::Click, this, [this] { Uloz_PoznClick(Uloz_Pozn); });
    OnEvent(Prec_Pozn, &TButton::Click, this, [this] { Prec_PoznClick(Prec_Pozn); });

    // MODBUS address and line parameters
    OnEvent(EdModbAddr, &TEdit::Exit, this, [this] { EdModbAddrExit(EdModbAddr); });
    OnEvent(ButRdModbAddr, &TButton::Click, this, [this] { ButRdModbAddrClick(ButRdModbAddr); });
    OnEvent(ButWrModbAddr, &TButton::Click, this, [this] { ButWrModbAddrClick(ButWrModbAddr); });
    OnEvent(ButRdComPar, &TButton::Click, this, [this] { ButRdComParClick(ButRdComPar); });
    OnEvent(ButWrBdRate, &TButton::Click, this, [this] { ButWrBdRateClick(ButWrBdRate); });
    OnEvent(ButWrPar, &TButton::Click, this, [this] { ButWrParClick(ButWrPar); });
}
