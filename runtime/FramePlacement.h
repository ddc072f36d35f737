// Placing windows by their outer frame, title bar included.
#pragma once

#include <functional>

class QWidget;

// Runs place() now and once more when the window manager has framed the window: until then
// Qt knows no frame, so a size or position meant for the outer frame would land on the client
// area. After that one correction the user's own moves and resizes are left alone.
void placeByFrame(QWidget* window, std::function<void()> place);

// Centres the window's outer frame on its screen, never past the top-left corner.
void centreOnScreen(QWidget* window);
