/*
 * Hands the dialog's stored settings to the backend as one request; an empty answer returns false
 * before FileName is touched.
 */
#include "platform/FileDialog.h"

bool TFileDialog::Execute()
{
    dialogs::FileDialogRequest request;
    request.kind = Kind;
    request.title = Title;
    request.filter = Filter;
    request.initialDir = InitialDir;
    request.defaultExt = DefaultExt;
    request.fileName = FileName;
    const QString chosen = dialogs::backend().chooseFile(request);
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}
