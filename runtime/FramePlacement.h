// Placing windows by their outer frame, title bar included.
#pragma once

#include <QMargins>
#include <QPoint>
#include <functional>

class QWidget;

// The frame the window manager put around the window, none before it has.
QMargins windowFrame(const QWidget* window);

// Runs place() now and once more when the window manager has framed the window: until then
// Qt knows no frame, so a size or position meant for the outer frame would land on the client
// area. After that one correction the user's own moves and resizes are left alone.
void placeByFrame(QWidget* window, std::function<void()> place);

// Moves the window's outer frame, title bar included, to the point.
void moveFrameTo(QWidget* window, const QPoint& outerTopLeft);

// Centres the window's outer frame on its screen, never past the top-left corner.
void centreOnScreen(QWidget* window);
