#pragma once

#include <future>

// Reading the font configuration (a few hundred XML files on a desktop) is the longest single
// step before the first window can be drawn, and the first text laid out waits for it. It needs
// nothing from Qt, so it can start on another thread before the application object exists.
// Wait for it before anything lays out text: Qt reads the configuration only if none is
// loaded, and a reader that came first would read it all again. Sets the locale from the
// environment, as the application object does.
std::future<void> readFontConfigurationAhead();
