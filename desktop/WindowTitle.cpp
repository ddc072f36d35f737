#include "desktop/WindowTitle.h"

#include "desktop/X11Window.h"

#include <QWidget>
#include <xcb/xcb.h>

void setEmptyWindowTitle(QWidget& window)
{
    window.setWindowTitle(QString());
    if (!x11window::onX11())
        return;
    // The window is made now if it was not yet: made later, it would take the fallback name.
    window.winId();
    const x11window::Handle handle = x11window::handleOf(window);
    const xcb_atom_t netWmName = x11window::atom(handle, "_NET_WM_NAME");
    const xcb_atom_t utf8 = x11window::atom(handle, "UTF8_STRING");
    if (netWmName == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    auto* connection = static_cast<xcb_connection_t*>(handle.connection);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, handle.window, netWmName, utf8, 8, 0,
                        nullptr);
    xcb_flush(connection);
}
