// Notes exported as plain text by Anki: header lines `#key:value` (the separator, whether the
// fields are HTML, which columns hold the note's id, note type, deck and tags), then one note per
// record, fields parted by the separator and quoted as in CSV.
#pragma once

#include "wordlists/ListReader.h"

namespace wordlists {

class AnkiTextReader : public ListReader
{
public:
    // A text, whatever its name, whose first line is a header line of a key such exports write.
    bool takes(const ListFile& file) const override;
    // The sides are the first two fields that are not the id, note type, deck or tags. HTML
    // fields (where the header says so, or where a file that does not say holds markup) are the
    // plain text the learner saw. Header lines and later lines that begin with # are no notes.
    WordList read(const ListFile& file) const override;
};

} // namespace wordlists
