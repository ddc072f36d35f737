// What keeps a modal window that is no dialog above the window it blocks in a Wayland session.
#pragma once

#include <QMetaObject>
#include <QPointer>

class QWidget;

// True when the program's windows are Wayland surfaces.
bool onWayland();

// For one modal showing of a window without a parent (the editor). A Wayland compositor stacks
// windows by what it is told of them: a window without a parent is buried under the window below
// it at the first click there, which then looks active and swallows every key. So the window
// gets the window that opened it as its parent, and when the blocked window is activated anyway
// (from the window list, or with the modal window minimised, which no client is ever told of)
// the modal window on top asks to be activated in its place. Nothing changes elsewhere: an X11
// window manager would move a window with a parent from its place.
class WaylandModalTie
{
public:
    explicit WaylandModalTie(QWidget& window);
    ~WaylandModalTie();
    WaylandModalTie(const WaylandModalTie&) = delete;
    WaylandModalTie& operator=(const WaylandModalTie&) = delete;

private:
    QPointer<QWidget> window;
    QPointer<QWidget> tiedTo;
    QMetaObject::Connection focusWatch;
};
