// The classic word list: lines taken two by two, English then Japanese.
#pragma once

#include "wordlists/ListReader.h"

namespace wordlists {

class TwoLineReader : public ListReader
{
public:
    // Any file that is text in a known encoding.
    bool takes(const ListFile& file) const override;
    // An odd last line gets an empty Japanese side. A pair of two blank lines is no pair at all.
    WordList read(const ListFile& file) const override;
};

} // namespace wordlists
