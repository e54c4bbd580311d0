/*
 * Turns the folder into a clean absolute path, then climbs parent by parent until a directory
 * exists.
 */
#include "platform/StartFolder.h"

#include <QDir>
#include <QFileInfo>

namespace dialogs {

QString ExistingStartFolder(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    while (!QFileInfo(path).isDir()) {
        const QString above = QFileInfo(path).path();
        // A root is its own parent, so the climb ends there.
        if (above == path)
            break;
        path = above;
    }
    return path;
}

} // namespace dialogs
