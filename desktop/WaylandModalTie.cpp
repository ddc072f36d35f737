#include "desktop/WaylandModalTie.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The window that asked for the showing: the active one, else the first other window shown.
QWidget* openingWindow(const QWidget& window)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != &window)
        return active;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* candidate : windows)
        if (candidate != &window && candidate->isVisible() && candidate->isWindow() &&
            !candidate->parentWidget())
            return candidate;
    return nullptr;
}

} // namespace

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WaylandModalTie::WaylandModalTie(QWidget& shown) : window(&shown)
{
    if (!onWayland() || shown.parentWidget())
        return;
    QWidget* owner = openingWindow(shown);
    if (!owner || !owner->windowHandle())
        return;
    // The compositor learns of the parent when the window's surface is made, at each showing.
    shown.winId();
    shown.windowHandle()->setTransientParent(owner->windowHandle());
    tiedTo = owner;
    focusWatch = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, &shown, [this](QWindow* focused) {
            if (!focused || !tiedTo || focused != tiedTo->windowHandle() || !window ||
                !window->isVisible())
                return;
            // After the activation has been handled, so that the request is not undone by it.
            QTimer::singleShot(0, window, [] {
                if (QWidget* top = QApplication::activeModalWidget()) {
                    top->raise();
                    top->activateWindow();
                }
            });
        });
}

WaylandModalTie::~WaylandModalTie()
{
    QObject::disconnect(focusWatch);
    if (window && tiedTo && window->windowHandle())
        window->windowHandle()->setTransientParent(nullptr);
}
