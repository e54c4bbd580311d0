#pragma once

#include "curves/TableWindow.h"
#include "link/LinkWindow.h"
#include "ui/MainWindow.h"

// The program's windows in their start-up order: the main window (its
// creation handler runs in its constructor and applies the branding), the
// hidden table window, then the never-shown link window, whose creation
// handler (run by its constructor) sets the main window's port selector.
// Members are constructed in declaration order, so the order is kept.
struct ProgramWindows {
    ProgramWindows();

    TForm1 form1;
    TForm4 form4;
    TForm2 form2;
};

// Starts the program: the windows in their order, then the message loop,
// which ends when the main window is closed.
int runProgram(int argc, char *argv[]);
