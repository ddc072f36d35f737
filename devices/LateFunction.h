// Functions of a library the program loads itself (dlopen) when first needed instead of linking
// it, typed as the library's header declares them.
#pragma once

#include <dlfcn.h>

// The function NAME of the library handle, or null when the handle or the function is missing.
// decltype looks at the header's declaration only, so nothing links to the library.
#define LATE_FUNCTION(library, name)                                                               \
    (reinterpret_cast<decltype(&name)>((library) ? dlsym((library), #name) : nullptr))
