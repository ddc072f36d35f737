#pragma once

// The system's default beep. Each call is counted so that tests can hear it.
void messageBeep();
int beepCount();
