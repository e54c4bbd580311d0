#include "ui/Startup.h"

#include <QApplication>

ProgramWindows::ProgramWindows()
{
    // Only the main window's closing ends the program, even while the table
    // window is on screen.
    form4.setAttribute(Qt::WA_QuitOnClose, false);
}

int runProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QRT"));
    ProgramWindows windows;
    windows.form1.show();
    return app.exec();
}
