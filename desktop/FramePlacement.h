// Placing windows by their outer frame, title bar included.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// Runs place() now with the frame the window has, and once more with the window manager's
// frame when it has framed the window: until then Qt knows no frame, so a size or position meant
// for the outer frame would land on the client area. After that one correction the user's own
// moves and resizes are left alone.
void placeByFrame(QWidget* window, std::function<void(const QMargins& frame)> place);

// Whether the window's frame is known as it is: the window manager has published it, or the
// program runs where Qt's own figure is the frame (Wayland's drawn title bar, no frame at all).
// Under an X11 window manager that publishes none, Qt works the frame out from the window it was
// put in, which may also hold an invisible shadow.
bool frameIsExact(const QWidget* window);

// The client size that makes the outer size with the frame. A frame that is not exact may be
// mostly shadow: taking it off would cut the window's controls, so the client keeps the whole
// outer size then.
QSize clientSizeWithin(const QSize& outer, const QMargins& frame, bool frameExact);

// Moves the window's outer frame, title bar included, to the point.
void moveFrameTo(QWidget* window, const QPoint& outerTopLeft, const QMargins& frame);

// Centres the window's outer frame on its screen, never past the top-left corner.
void centreOnScreen(QWidget* window, const QMargins& frame);
