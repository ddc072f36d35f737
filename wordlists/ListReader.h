// One kind of word list file.
#pragma once

#include "wordlists/WordList.h"

namespace wordlists {

class ListReader
{
public:
    virtual ~ListReader() = default;
    // A cheap look at the file's name and bytes: whether it is this reader's kind.
    virtual bool takes(const ListFile& file) const = 0;
    virtual WordList read(const ListFile& file) const = 0;
};

} // namespace wordlists
