/*
 * Asks the X server directly through xcb, on the connection Qt already holds, for what Qt does not
 * expose. onX11 decides whether any of this applies, and handleOf pairs that connection with a
 * widget's native window. atom turns names into atoms. frameExtentsPublished reads the window
 * manager's supported list from the root window, and publishedFrame reads the frame property of
 * one window. Each query waits for the server's reply before returning.
 */
#include "desktop/X11Window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace x11window {

namespace {

xcb_connection_t* connectionOf(const Handle& handle)
{
    return static_cast<xcb_connection_t*>(handle.connection);
}

} // namespace

bool onX11()
{
    // Other platforms may answer for X11 too (offscreen does, for its OpenGL) with no
    // connection; only the xcb platform's windows are X11 windows.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection();
}

Handle handleOf(const QWidget& widget)
{
    if (!onX11())
        return {};
    return {qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(),
            static_cast<std::uint32_t>(widget.internalWinId())};
}

std::uint32_t atom(const Handle& handle, const char* name)
{
    // With only_if_exists at 0, the server creates the atom if no client has named it yet. A
    // missing or failed reply yields XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connectionOf(handle), 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connectionOf(handle), cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

bool frameExtentsPublished(const Handle& handle)
{
    // The answer is worked out once, with the handle of the first call; later calls return it
    // whatever handle they pass.
    static const bool published = [&] {
        xcb_connection_t* connection = connectionOf(handle);
        const xcb_atom_t supported = atom(handle, "_NET_SUPPORTED");
        const xcb_atom_t extents = atom(handle, "_NET_FRAME_EXTENTS");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (supported == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !screen)
            return false;
        // The window manager lists what it supports on the root window.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
        bool listed = false;
        if (reply && reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            // The value length is counted in bytes, so a 40-byte list holds 10 atoms.
            const int count = xcb_get_property_value_length(reply) / 4;
            listed = std::find(atoms, atoms + count, extents) != atoms + count;
        }
        std::free(reply);
        return listed;
    }();
    return published;
}

std::optional<QMargins> publishedFrame(const Handle& handle)
{
    // The atom is interned once, through the first call's connection.
    static const std::uint32_t extents = atom(handle, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connectionOf(handle), 0, handle.window, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connectionOf(handle), cookie, nullptr);
    std::optional<QMargins> frame;
    // The request asks for four 32-bit cardinals, so a complete reply is exactly 16 bytes;
    // anything else leaves the result empty.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom.
        const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // QMargins takes left, top, right, bottom, so the top (sides[2]) goes second. Published
        // extents 2, 2, 30, 4 give QMargins(2, 30, 2, 4).
        frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return frame;
}

} // namespace x11window
