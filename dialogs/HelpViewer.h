// The help viewer: shows the program's help document in a window of its own.
#pragma once

#include <QString>

class QWidget;

namespace help {

// The application's help file, set once at start-up.
void setApplicationHelpFile(const QString& path);
const QString& applicationHelpFile();

// Shows the topic with the given context number; context 0 is the contents. A missing file
// is the viewer's own business: it says so in its window and the program goes on.
void showContext(QWidget* owner, const QString& helpFile, int context);

// Tells the viewer the program no longer needs it: an open viewer window closes.
void quit();

// The viewer window currently open, or null.
QWidget* viewerWindow();

} // namespace help
