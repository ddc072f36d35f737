#include "app/StretchedPicture.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

StretchedPicture::StretchedPicture(QLabel* label, QImage picture) : QObject(label), label(label)
{
    label->setPixmap(QPixmap::fromImage(std::move(picture)));
    label->setScaledContents(true);
    // Stretched from what QLabel would stretch, so the pixels are the ones it would paint.
    this->picture = label->pixmap().toImage();
    label->installEventFilter(this);
}

QSize StretchedPicture::pixelSize() const
{
    return label->contentsRect().size() * label->devicePixelRatio();
}

void StretchedPicture::prepare()
{
    pendingSize = pixelSize();
    // The thread has a picture of its own: QImage shares its pixels until one side writes.
    pending = std::async(std::launch::async, [image = picture, size = pendingSize] {
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
}

const QPixmap& StretchedPicture::stretched()
{
    const QSize size = pixelSize();
    if (shown.size() == size)
        return shown;
    QImage image;
    if (pending.valid()) {
        // Waited for even when the size has changed since, so no thread outlives the label.
        image = pending.get();
        if (pendingSize != size)
            image = QImage();
    }
    if (image.isNull())
        image = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown = QPixmap::fromImage(std::move(image));
    shown.setDevicePixelRatio(label->devicePixelRatio());
    return shown;
}

bool StretchedPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != label || event->type() != QEvent::Paint)
        return false;
    // What QLabel itself paints for scaled contents, with the stretch kept here.
    QPainter painter(label);
    painter.drawPixmap(label->contentsRect(), stretched());
    return true;
}
