#pragma once

#include <QString>

// Every box and file dialog of the program goes through this layer, so that
// tests can answer them and read what they said.
namespace dialogs {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString filter;      // "description|pattern|description|pattern..."
    QString initialDir;
    QString defaultExt;
    QString fileName;    // in: the name the dialog starts with
};

class Backend {
public:
    virtual ~Backend() = default;
    // Information box with one OK button.
    virtual void information(const QString &text) = 0;
    // Confirmation box with the question icon; true on Yes.
    virtual bool confirm(const QString &text) = 0;
    // The error box for an error that nothing caught.
    virtual void error(const QString &text) = 0;
    // Returns the chosen path, or an empty text on Cancel.
    virtual QString chooseFile(const FileDialogRequest &request) = 0;
};

// The backend in use; the real boxes unless a test installed another one.
Backend &backend();
// Installs a backend (nullptr restores the real boxes). Not owned.
void setBackend(Backend *backend);

// Counts every box shown so far; lets the focus handling tell whether an exit
// check answered with a message.
unsigned boxesShown();

void ShowMessage(const QString &text);
bool ConfirmYesNo(const QString &text);
void ShowError(const QString &text);

} // namespace dialogs
