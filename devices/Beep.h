#pragma once

// The system's default beep: the desktop's "bell" event sound, played in the background so the
// caller never waits for it, or the X11 bell when no sound can be played. Each call is counted
// so that tests can hear it.
void messageBeep();
int beepCount();
