#pragma once

#include <QPixmap>
#include <QSize>

// The maker's logo, drawn to the given size.
QPixmap MakerLogo(const QSize &size);
