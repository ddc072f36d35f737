#include "desktop/WaylandModalTie.h"

#include <QApplication>
#include <QGuiApplication>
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
    tied = true;
}

WaylandModalTie::~WaylandModalTie()
{
    if (tied && window && window->windowHandle())
        window->windowHandle()->setTransientParent(nullptr);
}
