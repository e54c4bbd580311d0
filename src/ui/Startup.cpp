#include "ui/Startup.h"

#include <QApplication>

#include "curves/TableWindow.h"
#include "link/LinkWindow.h"
#include "ui/MainWindow.h"

int runProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TForm1 form1;
    TForm4 form4;
    TForm2 form2;
    form1.show();
    return app.exec();
}
