#include "desktop/FontConfiguration.h"

#include <clocale>
#include <fontconfig/fontconfig.h>

std::future<void> readFontConfigurationAhead()
{
    // The application object sets the locale from the environment as it starts, while this
    // thread reads numbers by the locale's decimal point. Set here first, while no other thread
    // runs, the locale it sets is the one already set, so the two never meet half-changed.
    std::setlocale(LC_ALL, "");
    return std::async(std::launch::async, [] { FcInit(); });
}
