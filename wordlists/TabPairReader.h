// One pair per line, English and Japanese parted by a tab: what spreadsheets and flash-card sites
// export.
#pragma once

#include "wordlists/ListReader.h"

namespace wordlists {

class TabPairReader : public ListReader
{
public:
    // A file named .tsv, or a text whose non-blank lines each hold exactly one tab. A text of
    // the classic kind has no tab at all, and one with a tab on some lines only stays classic.
    bool takes(const ListFile& file) const override;
    // Blank lines are passed over. In a .tsv file a line without a tab is an English side alone,
    // and fields after the second are not read.
    WordList read(const ListFile& file) const override;
};

} // namespace wordlists
