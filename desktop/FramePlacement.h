// Placing windows by their outer frame, title bar included.
#pragma once

#include <QMargins>
#include <QPoint>
#include <functional>

class QWidget;

// Runs place() now with the frame the window has, and once more with the window manager's
// frame when it has framed the window: until then Qt knows no frame, so a size or position meant
// for the outer frame would land on the client area. After that one correction the user's own
// moves and resizes are left alone.
void placeByFrame(QWidget* window, std::function<void(const QMargins& frame)> place);

// Moves the window's outer frame, title bar included, to the point.
void moveFrameTo(QWidget* window, const QPoint& outerTopLeft, const QMargins& frame);

// Centres the window's outer frame on its screen, never past the top-left corner.
void centreOnScreen(QWidget* window, const QMargins& frame);
