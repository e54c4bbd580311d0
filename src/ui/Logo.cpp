/*
 * Paints a shaded, rounded box with centred bold lettering onto a transparent pixmap.
 */
#include "ui/Logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QPixmap MakerLogo(const QSize &size)
{
    QPixmap logo(size);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the outer half of the two-pixel outline inside the pixmap.
    const QRectF box = QRectF(logo.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, QColor(30, 70, 160));
    shade.setColorAt(1, QColor(10, 30, 90));
    painter.setPen(QPen(QColor(200, 20, 20), 2));
    painter.setBrush(shade);
    painter.drawRoundedRect(box, 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    // Half the height, but at least 8: 40 gives 20, 10 gives 8.
    font.setPixelSize(qMax(8, size.height() / 2));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("KOVELT"));
    return logo;
}
