/*
 * Routes message boxes and file dialogs through one replaceable Backend: Qt's modal dialogs by
 * default, or the object given to setBackend. ShowMessage, ConfirmYesNo and ShowError raise a
 * shared counter and then forward to backend(); chooseFile has no such wrapper and leaves the
 * counter alone. The counter and the backend pointer are plain globals without locking.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/StartFolder.h"

namespace dialogs {
namespace {

// "Text|*.txt|All|*" becomes "Text (*.txt);;All (*)", the form Qt expects. A last description
// without a pattern is dropped.
QString toQtFilter(const QString &filter)
{
    // "a|b|c|d" pairs a description with its pattern.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // The two-argument arg() fills both places in one pass, so a "%2" inside a description stays
    // as it is.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return out.join(QStringLiteral(";;"));
}

class RealBackend final : public Backend {
public:
    void information(const QString &text) override
    {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }
    bool confirm(const QString &text) override
    {
        // Anything but Yes, closing the box included, counts as a refusal.
        return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Confirm"), text,
                                     QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    }
    void error(const QString &text) override
    {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"), text);
    }
    QString chooseFile(const FileDialogRequest &request) override
    {
        // Given a folder that does not exist, Qt would open the working folder
        // and put the missing folder's last name into the file-name field.
        QFileDialog dialog(QApplication::activeWindow(), request.title, ExistingStartFolder(request.initialDir),
                           toQtFilter(request.filter));
        dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                                  : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.kind == FileDialogKind::Save ? QFileDialog::AnyFile
                                                                : QFileDialog::ExistingFile);
        // Qt adds this only to a name without a suffix: with "txt" set, "log" comes back as
        // "log.txt".
        dialog.setDefaultSuffix(request.defaultExt);
        // The program's save dialog replaces a chosen file without asking.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }
};

RealBackend realBackend;
// Null stands for realBackend. An installed backend is only pointed to, so it must stay alive
// until it is replaced.
Backend *current = nullptr;
unsigned shownCount = 0;

} // namespace

Backend &backend()
{
    return current ? *current : realBackend;
}

void setBackend(Backend *b)
{
    current = b;
}

unsigned boxesShown()
{
    return shownCount;
}

void ShowMessage(const QString &text)
{
    // Counted before the box opens, so code that runs while the box is up already sees the new
    // number.
    ++shownCount;
    backend().information(text);
}

bool ConfirmYesNo(const QString &text)
{
    ++shownCount;
    return backend().confirm(text);
}

void ShowError(const QString &text)
{
    ++shownCount;
    backend().error(text);
}

} // namespace dialogs
