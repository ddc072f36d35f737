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
    // after it, so every event of the window is a chance to notice it. Until the window manager
    // has published the frame's extents, Qt works them out from the frame window's geometry,
    // which a window manager may still have at 1 x 1 just after it framed the window: a frame
    // thinner than nothing on some side is one not yet laid out, and placing by it made the
    // window twice its size.
    bool eventFilter(QObject*, QEvent*) override
    {
        const QMargins frame = frameOf(window);
        const bool laidOut =
            frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
        if (frame != placedWith && !frame.isNull() && laidOut) {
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
    // The outer size from the frame as the window system has it now: QWidget's frameGeometry()
    // goes by a copy of the frame taken at the window's last move, which may still be the frame
    // before the window manager laid it out.
    const QSize outer = window->size().grownBy(frameOf(window));
    const QRect desktop = window->screen()->geometry();
    // A window's position in Qt is that of its frame.
    window->move(desktop.x() + std::max(0, (desktop.width() - outer.width()) / 2),
                 desktop.y() + std::max(0, (desktop.height() - outer.height()) / 2));
}
