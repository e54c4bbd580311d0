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
}
