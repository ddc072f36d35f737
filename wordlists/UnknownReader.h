// The last reader: it takes any file and reads no pair from it, only why it is no list.
#pragma once

#include "wordlists/ListReader.h"

namespace wordlists {

class UnknownReader : public ListReader
{
public:
    bool takes(const ListFile&) const override { return true; }
    WordList read(const ListFile& file) const override;
};

} // namespace wordlists
