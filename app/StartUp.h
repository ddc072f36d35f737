// The program's start-up and end: the application's settings and its three windows.
#pragma once

#include <future>

class QApplication;

// Japanese texts for Qt's own dialogs, the Japanese font names and the help file; nothing that
// lays out text.
void prepareApplication(QApplication& application);

// Creates FormStart, FormEdit and OKBottomDlg, in that order, into their globals.
void createWindows();

// Destroys the windows in reverse order and tells the help viewer it is no longer needed.
void destroyWindows();

// The whole program after the application object exists, the font configuration perhaps still
// being read (desktop/FontConfiguration.h); returns the exit code.
int runProgram(QApplication& application, std::future<void>& fontConfiguration);
