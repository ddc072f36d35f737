#include "runtime/FramePlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameOf(const QWidget* window)
{
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget* window, std::function<void()> place)
        : QObject(window), window(window), place(std::move(place)), placedWith(frameOf(window))
    {
        window->installEventFilter(this);
    }

protected:
    // The frame's arrival raises no event of its own: the window is painted or activated
    // after it, so every event of the window is a chance to notice it.
    bool eventFilter(QObject*, QEvent*) override
    {
        const QMargins frame = frameOf(window);
        if (frame != placedWith && !frame.isNull()) {
            placedWith = frame;
            window->removeEventFilter(this);
            place();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window;
    std::function<void()> place;
    QMargins placedWith;
};

} // namespace

void placeByFrame(QWidget* window, std::function<void()> place)
{
    place();
    new FrameWatcher(window, std::move(place));
}

void centreOnScreen(QWidget* window)
{
    const QRect desktop = window->screen()->geometry();
    const QSize outer = window->frameGeometry().size();
    // A window's position in Qt is that of its frame.
    window->move(desktop.x() + std::max(0, (desktop.width() - outer.width()) / 2),
                 desktop.y() + std::max(0, (desktop.height() - outer.height()) / 2));
}
