#include "desktop/FramePlacement.h"

#include "desktop/X11Window.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Under X11 Qt's own figure is worked out from the frame window until the window manager has
// published the frame, and the window manager may still be laying that out (a frame thinner than
// nothing on a side, or one not yet around the window): placing by those made the window twice
// its size or left it off centre. With no window manager that publishes frames, Qt's figure is
// all there is. None before the window is framed.
QMargins windowFrame(const QWidget* window)
{
    const x11window::Handle handle = x11window::handleOf(*window);
    if (handle && x11window::frameExtentsPublished(handle))
        return x11window::publishedFrame(handle).value_or(QMargins());
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

} // namespace

bool frameIsExact(const QWidget* window)
{
    if (!x11window::onX11())
        return true;
    const x11window::Handle handle = x11window::handleOf(*window);
    return handle && x11window::frameExtentsPublished(handle);
}

QSize clientSizeWithin(const QSize& outer, const QMargins& frame, bool frameExact)
{
    if (!frameExact)
        return outer;
    return outer.shrunkBy(frame);
}

namespace {

class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget* window, std::function<void(const QMargins&)> place, QMargins placedWith)
        : QObject(window), window(window), place(std::move(place)), placedWith(placedWith)
    {
        window->installEventFilter(this);
    }

protected:
    // The frame's arrival raises no event of its own: the window is painted or activated
    // after it, so every event of the window is a chance to notice it.
    bool eventFilter(QObject*, QEvent*) override
    {
        const QMargins frame = windowFrame(window);
        if (frame != placedWith && !frame.isNull()) {
            placedWith = frame;
            window->removeEventFilter(this);
            place(frame);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window;
    std::function<void(const QMargins&)> place;
    QMargins placedWith;
};

} // namespace

void placeByFrame(QWidget* window, std::function<void(const QMargins& frame)> place)
{
    // One reading serves the whole placement and the watcher: a frame published while place()
    // runs, or just after, differs from it and brings the correction.
    const QMargins frame = windowFrame(window);
    place(frame);
    new FrameWatcher(window, std::move(place), frame);
}

void moveFrameTo(QWidget* window, const QPoint& outerTopLeft, const QMargins& frame)
{
    // With no frame yet, the window asks for its frame's position and the window manager puts
    // the frame there as it frames the window.
    if (frame.isNull()) {
        window->move(outerTopLeft);
        return;
    }
    // Framed, QWidget's move() goes by a copy of the frame of its own, taken before the window
    // manager laid the frame out: it may take the wanted frame position for the one the window
    // already has and do nothing. The client area is placed instead.
    window->setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void centreOnScreen(QWidget* window, const QMargins& frame)
{
    // The outer size by the same frame: QWidget's frameGeometry() goes by its copy too.
    const QSize outer = window->size().grownBy(frame);
    const QRect desktop = window->screen()->geometry();
    moveFrameTo(window,
                QPoint(desktop.x() + std::max(0, (desktop.width() - outer.width()) / 2),
                       desktop.y() + std::max(0, (desktop.height() - outer.height()) / 2)),
                frame);
}
