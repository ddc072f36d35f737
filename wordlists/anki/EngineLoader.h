// The Anki package plug-in, loaded at the first package opened and kept for the rest of the run.
#pragma once

#include "wordlists/anki/AnkiEngine.h"

namespace anki {

// Null, with the reason, when the plug-in cannot be loaded.
const PackageEngine* packageEngine(QString& reason);

} // namespace anki
