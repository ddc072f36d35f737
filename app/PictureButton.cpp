#include "app/PictureButton.h"

#include <QPainter>
#include <qdrawutil.h>

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPicture(const QPixmap& newPicture)
{
    pixmap = newPicture;
    update();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    const QPoint offset = pressed ? QPoint(2, 2) : QPoint(1, 1);
    painter.save();
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    painter.drawPixmap(offset, pixmap);
    painter.restore();
    qDrawShadeRect(&painter, rect(), palette(), pressed, 1);
}
