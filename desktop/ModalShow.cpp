#include "desktop/ModalShow.h"

#include "desktop/WaylandModalTie.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget& window, QEventLoop& loop) : window(window), loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window system hides a window it minimises, or leaves on another desktop, without
        // closing it; only the program's own hiding ends the showing. Ending it early would
        // leave the window modal with nobody left to lift that when it really closes.
        if ((event->type() == QEvent::Hide && !window.isVisible()) ||
            event->type() == QEvent::Destroy)
            loop.exit();
        return false;
    }

private:
    QWidget& window;
    QEventLoop& loop;
};

} // namespace

void showModal(QWidget* window)
{
    QEventLoop loop;
    HideWatcher watcher(*window, loop);
    QPointer<QWidget> guard(window);
    window->installEventFilter(&watcher);
    const Qt::WindowModality previous = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    const WaylandModalTie tie(*window);
    window->show();
    window->raise();
    window->activateWindow();
    if (window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(previous);
    }
}
