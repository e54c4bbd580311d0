#include "link/LinkWindow.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QObject *parent) : QObject(parent)
{
    Form2 = this;
}
