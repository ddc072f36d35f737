// A label's picture stretched over the whole label with the smooth filter QLabel's scaled
// contents use, the first stretch made on another thread while the window is being shown: at
// start-up it was the largest single piece of work before the first paint.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <future>

class QLabel;

class StretchedPicture : public QObject
{
public:
    // Paints the label from now on; the label keeps the picture as its own pixmap too.
    StretchedPicture(QLabel* label, QImage picture);

    // Starts stretching the picture to the label's present size on another thread.
    void prepare();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize pixelSize() const;
    const QPixmap& stretched();

    QLabel* label;
    QImage picture;
    QPixmap shown;
    QSize pendingSize;
    std::future<QImage> pending;
};
