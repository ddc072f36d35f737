#include "app/PictureButton.h"

#include <QPainter>
#include <qdrawutil.h>

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setIconSize({114, 28});
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    const QPoint offset = pressed ? QPoint(2, 2) : QPoint(1, 1);
    painter.save();
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    // The icon hands over the picture made for this density (at 150 % the 2x one reduced).
    painter.drawPixmap(offset, icon().pixmap(iconSize(), devicePixelRatioF()));
    painter.restore();
    qDrawShadeRect(&painter, rect(), palette(), pressed, 1);
}
