#pragma once

#include <QAbstractButton>

// A speed button: a raised frame with its picture inside. The picture is the button's icon, at
// the picture's own size whatever the style says, so that a screen scaled above 100 % takes the
// icon's denser picture rather than enlarging the 1x pixels. The caption only defines the Alt
// accelerator; drawn, it would stand right of the picture, outside the button, so it never is. The button never takes the keyboard focus.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {114, 27}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pictureForDensity(qreal ratio) const;
};
