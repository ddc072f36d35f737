#pragma once

#include <functional>

// The system's default beep: the desktop's "bell" event sound, played in the background so the
// caller never waits for it, or the X11 bell when no sound can be played. Each call is counted
// so that tests can hear it.
void messageBeep();
int beepCount();

// A beep that finds neither a sound it can play nor a bell to ring (a Wayland session has no
// bell) is silent. The notice runs on the user-interface thread at the first such beep, once in
// the program's run, so that the user learns why wrong answers make no sound.
void setSilentBeepNotice(std::function<void()> notice);
// The beeps that stayed silent so far, counted on the user-interface thread.
int silentBeepCount();
