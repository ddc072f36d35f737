#include "app/PictureButton.h"

#include <QPainter>
#include <cmath>
#include <qdrawutil.h>

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setIconSize({114, 28});
}

QPixmap PictureButton::pictureForDensity(qreal ratio) const
{
    // The icon is asked for the next whole density it may hold a picture for (the 2x one at
    // 150 %) and that picture is reduced smoothly to the screen's pixels here: left to the
    // painter it would be reduced by dropping pixels, and the lettering would break up.
    QPixmap picture = icon().pixmap(iconSize(), std::ceil(ratio));
    const QSize pixels = (QSizeF(iconSize()) * ratio).toSize();
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    const QPoint offset = pressed ? QPoint(2, 2) : QPoint(1, 1);
    painter.save();
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    painter.drawPixmap(offset, pictureForDensity(devicePixelRatioF()));
    painter.restore();
    qDrawShadeRect(&painter, rect(), palette(), pressed, 1);
}
