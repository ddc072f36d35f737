/*
 * Plays the application's beep and counts every call.
 */
#include "runtime/Beep.h"

#include <QApplication>

namespace {
int beeps = 0;
}

void messageBeep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount()
{
    return beeps;
}
