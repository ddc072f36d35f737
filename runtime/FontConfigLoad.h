#pragma once

#include <future>

// Reading the font configuration (a few hundred XML files on a desktop) is the longest single
// step before the first window can be drawn, and the first text laid out waits for it. It needs
// nothing from Qt, so it runs on the second processor while the application connects to the
// display. Qt reads the configuration only if none is loaded, so it finds this one.
class FontConfigLoad
{
public:
    FontConfigLoad();
    ~FontConfigLoad();
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

    // Call before anything lays out text: a reader that came first would read it all again.
    void wait();

private:
    std::future<void> loaded;
};
