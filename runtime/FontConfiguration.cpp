/*
 * Starts FcInit on its own thread; the returned future waits for it.
 */
#include "runtime/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

std::future<void> readFontConfigurationAhead()
{
    return std::async(std::launch::async, [] { FcInit(); });
}
