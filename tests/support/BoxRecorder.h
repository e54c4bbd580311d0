#pragma once

#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Dialogs.h"

// Stands in for the boxes and file dialogs during a test: records every text
// and answers as scripted. Installs itself for its lifetime.
class BoxRecorder : public dialogs::Backend {
public:
    enum class Kind { Information, Confirm, Error, FileDialog };
    struct Entry {
        Kind kind;
        QString text;
    };

    BoxRecorder();
    ~BoxRecorder() override;

    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    void error(const QString &text) override;
    QString chooseFile(const dialogs::FileDialogRequest &request) override;

    // Answers for the coming confirmations (Yes when none is queued).
    QQueue<bool> confirmAnswers;
    // Paths for the coming file dialogs (Cancel when none is queued).
    QQueue<QString> fileAnswers;
    // Runs while an information box is open, as a modal box's loop would.
    std::function<void(const QString &)> onInformation;

    QList<Entry> entries;
    QList<dialogs::FileDialogRequest> fileRequests;

    // The texts of the information boxes, in order.
    QStringList messages() const;
    QStringList errors() const;
    void clear();
};
