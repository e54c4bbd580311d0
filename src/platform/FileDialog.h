#pragma once

#include <QString>

#include "platform/Dialogs.h"

// An open or save dialog as the windows hold it: its settings and the chosen
// name persist between calls; Cancel leaves the name as it was.
class TFileDialog {
public:
    explicit TFileDialog(dialogs::FileDialogKind kind) : Kind(kind) {}

    dialogs::FileDialogKind Kind;
    QString Title;
    QString Filter;
    QString InitialDir;
    QString DefaultExt;
    QString FileName;

    bool Execute();
};
