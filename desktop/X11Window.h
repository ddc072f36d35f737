// What the X server itself holds about a window, for the little Qt does not tell.
#pragma once

#include <QMargins>
#include <cstdint>
#include <optional>

class QWidget;

namespace x11window {

// True when the program's windows are X11 windows.
bool onX11();

struct Handle
{
    void* connection = nullptr;
    std::uint32_t window = 0;
    explicit operator bool() const { return connection && window; }
};

// The X11 connection and window of a widget's window, or nulls when the program does not run
// on X11 (offscreen, Wayland) or the window has not been made yet.
Handle handleOf(const QWidget& widget);

// The atom of the name, or 0.
std::uint32_t atom(const Handle& handle, const char* name);

// Whether a window manager runs that publishes the frames it puts around windows; asked once,
// at the first call.
bool frameExtentsPublished(const Handle& handle);

// The frame the window manager has published around the window (_NET_FRAME_EXTENTS), or
// nothing before it has. Qt's own frameMargins() may still be one worked out from a frame window
// the window manager is laying out.
std::optional<QMargins> publishedFrame(const Handle& handle);

} // namespace x11window
