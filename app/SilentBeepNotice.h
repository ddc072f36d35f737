#pragma once

class QStatusBar;

// The text the status bar shows when a wrong answer could make no sound.
extern const char* const silentBeepNoticeText;

// Tells the user in the status bar, once in the program's run, that wrong answers make no sound
// here: neither a sound nor a bell could be played.
void noticeSilentBeepsIn(QStatusBar* statusBar);
