// Notices in a window's status bar that stay: a failure or something the user should know (a
// file not written and why, lines of a list not asked, a header row taken). The status bar also
// shows the hint of the control under the pointer; a hint shows over a notice only while it lasts,
// and the notice comes back when the pointer leaves the control.
#pragma once

#include <QString>

class QStatusBar;

namespace statusnotice {

// Shows the notice at once and keeps it until another notice or clear() takes its place. Any code
// that has something to tell in the main window's status bar posts it here; a plain
// showMessage() would be wiped by the next hint.
void post(QStatusBar& bar, const QString& text);

// Takes the standing notice away: a new drill begins with a clean bar.
void clear(QStatusBar& bar);

// The notice standing in the bar; empty when there is none.
QString standing(const QStatusBar& bar);

// Shows the hint of the control under the pointer; no hint gives the bar back to the notice.
void showHint(QStatusBar& bar, const QString& hint);

} // namespace statusnotice
