/*
 * Runs FcInit on its own thread, which wait or destruction joins.
 */
#include "runtime/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

FontConfigLoad::FontConfigLoad() : loaded(std::async(std::launch::async, [] { FcInit(); }))
{
}

FontConfigLoad::~FontConfigLoad()
{
    wait();
}

void FontConfigLoad::wait()
{
    // After one get the future is no longer valid, so later waits return at once.
    if (loaded.valid())
        loaded.get();
}
