#include "curves/TableWindow.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    Form4 = this;
    setupUi(this);
}
