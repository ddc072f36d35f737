// The editor's command that says the English of its text aloud: the selection, or the line of
// the cursor when nothing is selected.
#pragma once

#include <QString>

class QAction;
class QMenuBar;
class QPlainTextEdit;

namespace speakcommand {
// Puts the command on the menu bar before `before`, as a command of the bar itself.
QAction* add(QMenuBar& bar, QAction* before, QPlainTextEdit& text);
// What the command says: the selected text, or the cursor's line.
QString textToSay(const QPlainTextEdit& text);
} // namespace speakcommand
