/*
 * Shows a window application-modal and runs a nested event loop until a filter sees the window
 * hide or be destroyed, then removes the filter and restores its previous modality.
 */
#include "runtime/ModalShow.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop& loop) : loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)
            loop.exit();
        return false;
    }

private:
    QEventLoop& loop;
};

} // namespace

void showModal(QWidget* window)
{
    QEventLoop loop;
    HideWatcher watcher(loop);
    // The window may be deleted while the loop runs; the guard keeps the cleanup from touching it.
    QPointer<QWidget> guard(window);
    window->installEventFilter(&watcher);
    const Qt::WindowModality previous = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    // A window that did not become visible would send no Hide, so the loop would never exit.
    if (window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(previous);
    }
}
