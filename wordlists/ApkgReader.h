// Anki packages: a deck (.apkg) or a whole collection (.colpkg). Only read: the package is never
// written, and nothing of it is unpacked onto the disk.
#pragma once

#include "wordlists/ListReader.h"

namespace wordlists {

class ApkgReader : public ListReader
{
public:
    // A file named .apkg or .colpkg.
    bool takes(const ListFile& file) const override;
    // Each note of a pair-making note type is a pair (anki/DeckSides.h says which fields); cloze
    // notes are counted in skippedCloze, notes with an empty side in skipped. A note's recording
    // found in the package is named in recordings.
    WordList read(const ListFile& file) const override;
};

} // namespace wordlists
