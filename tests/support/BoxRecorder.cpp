/*
 * Logs each box or file dialog as an entry in call order, and answers questions from the scripted
 * queues, oldest answer first.
 */
#include "support/BoxRecorder.h"

BoxRecorder::BoxRecorder()
{
    dialogs::setBackend(this);
}

BoxRecorder::~BoxRecorder()
{
    // Leaves no backend installed and does not bring back an earlier one, so recorders must not
    // overlap.
    dialogs::setBackend(nullptr);
}

void BoxRecorder::information(const QString &text)
{
    entries.append({Kind::Information, text});
    // The entry is stored first, so the callback already finds this text in messages().
    if (onInformation)
        onInformation(text);
}

bool BoxRecorder::confirm(const QString &text)
{
    entries.append({Kind::Confirm, text});
    return confirmAnswers.isEmpty() ? true : confirmAnswers.dequeue();
}

void BoxRecorder::error(const QString &text)
{
    entries.append({Kind::Error, text});
}

QString BoxRecorder::chooseFile(const dialogs::FileDialogRequest &request)
{
    entries.append({Kind::FileDialog, request.title});
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QStringList BoxRecorder::messages() const
{
    QStringList out;
    for (const Entry &e : entries)
        if (e.kind == Kind::Information)
            out << e.text;
    return out;
}

QStringList BoxRecorder::errors() const
{
    QStringList out;
    for (const Entry &e : entries)
        if (e.kind == Kind::Error)
            out << e.text;
    return out;
}

void BoxRecorder::clear()
{
    // Queued answers and onInformation stay in place.
    entries.clear();
    fileRequests.clear();
}
