#pragma once

#include <QString>

class QTemporaryDir;

// A points file of the given number of rows (i, 10 i) in the folder, named
// after the count; its path.
QString WriteRowsFile(const QTemporaryDir &dir, int rows);
