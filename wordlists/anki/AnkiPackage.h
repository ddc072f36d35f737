// An Anki package (.apkg, or a whole collection as .colpkg): the zip, its best collection and its
// media list. Packages of Anki 2.1.50 and later hold collection.anki21b (zstd-compressed SQLite)
// and a placeholder collection.anki2 with one note asking to update Anki; older ones hold
// collection.anki21 or collection.anki2 as plain SQLite. The placeholder is never read when a real
// collection is there.
#pragma once

#include "wordlists/anki/AnkiEngine.h"

namespace anki {

Collection readPackage(const QByteArray& package);
Recording readRecording(const QString& packagePath, const QString& entry);

} // namespace anki
