/*
 * Paints into a transparent pixmap that is 14 points square at the given pixel ratio; at a ratio
 * of 2 the bitmap is 28 by 28, while the drawing keeps 14-point coordinates.
 */
#include "app/DrawnIcon.h"

#include <QPixmap>

QIcon drawnIcon(qreal devicePixelRatio, const std::function<void(QPainter&)>& draw)
{
    constexpr int side = 14;
    QPixmap picture(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(picture);
}
