#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A speed button: a raised frame with its picture inside. The caption only defines the Alt
// accelerator; like the original's, it would stand right of the picture, outside the button,
// so it is never drawn. The button never takes the keyboard focus.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
public:
    explicit PictureButton(QWidget* parent = nullptr);

    const QPixmap& picture() const { return pixmap; }
    void setPicture(const QPixmap& newPicture);
    QSize sizeHint() const override { return {114, 27}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap;
};
