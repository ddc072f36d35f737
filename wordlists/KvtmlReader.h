// Vocabulary documents of the kvtml 2.0 kind: identifiers with a locale each, and entries with
// one translation per identifier. Only read: the file is never written.
#pragma once

#include "wordlists/ListReader.h"

namespace wordlists {

class KvtmlReader : public ListReader
{
public:
    // A file named .kvtml, or one whose head holds a <kvtml element.
    bool takes(const ListFile& file) const override;
    // The English side is the translation of the identifier whose locale is en (else the first
    // identifier that is not the Japanese one), the Japanese side that of ja (else the first left).
    // Entries without both sides are skipped and counted. Nothing is fetched: an external entity or
    // DTD is never resolved.
    WordList read(const ListFile& file) const override;
};

} // namespace wordlists
