/*
 * Generates text tables for tests; repeating a row count in one folder overwrites the earlier
 * file.
 */
#include "support/PointsFiles.h"

#include <QFile>
#include <QTemporaryDir>

QString WriteRowsFile(const QTemporaryDir &dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("%1.txt").arg(rows));
    QFile file(path);
    // A failed open writes nothing, yet the path is still returned.
    if (file.open(QIODevice::WriteOnly))
        for (int i = 1; i <= rows; ++i)
            file.write(QStringLiteral("%1 %2\n").arg(i).arg(10 * i).toLatin1());
    return path;
}
