// A window caption shown exactly as the program sets it.
#pragma once

class QWidget;

// Empties the window's caption on the screen too. Qt's platform layer puts the application's
// name into a title left empty; under X11 the title the window manager shows is emptied again.
void setEmptyWindowTitle(QWidget& window);
