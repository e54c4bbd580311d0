#include "ui/MainWindow.h"

#include "platform/Guard.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    Form1 = this;
    setupUi(this);
    wireHandlers();
}

void TForm1::wireHandlers()
{
    connect(SEtCom, &TRadioGroup::Click, this, [this] { guarded([this] { SEtComClick(SEtCom); }); });
}
