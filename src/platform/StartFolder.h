#pragma once

#include <QString>

namespace dialogs {

// The folder a file dialog opens in: the start folder when it exists,
// otherwise the nearest existing folder above it (a relative folder counts
// from the working folder). An empty start folder stays empty.
QString ExistingStartFolder(const QString &folder);

} // namespace dialogs
