// What keeps a modal window that is no dialog above the window it blocks in a Wayland session.
#pragma once

#include <QPointer>

class QWidget;

// True when the program's windows are Wayland surfaces.
bool onWayland();

// For one modal showing of a window without a parent (the editor). A Wayland compositor stacks
// windows by what it is told of them: a window without a parent is buried under the window below
// it at the first click there, which then looks active and swallows every key. So the window
// gets the window that opened it as its parent. Nothing changes elsewhere: an X11 window manager
// would move a window with a parent from its place.
// A minimised modal window is beyond a client's reach: no client is told of the minimising, the
// title bar Qt draws offers the minimise button whatever the window's flags, and activation
// asked for from the blocked window is refused (mutter's guard against focus stealing) or not
// offered at all (weston). The help tells the user to bring it back from the window list.
class WaylandModalTie
{
public:
    explicit WaylandModalTie(QWidget& window);
    ~WaylandModalTie();
    WaylandModalTie(const WaylandModalTie&) = delete;
    WaylandModalTie& operator=(const WaylandModalTie&) = delete;

private:
    QPointer<QWidget> window;
    bool tied = false;
};
