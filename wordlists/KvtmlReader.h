// Vocabulary documents of the kvtml 2.0 kind: identifiers with a locale each, and entries with
// one translation per identifier. Only read: the file is never written.
#pragma once

#include "wordlists/ListReader.h"

namespace wordlists {

class KvtmlReader : public ListReader
{
public:
    // A file named .kvtml, or one whose first text is XML (<?xml or <kvtml) and whose head holds
    // a <kvtml element: a list of words that only mentions <kvtml is no XML.
    bool takes(const ListFile& file) const override;
    // The English side is the translation of the identifier whose locale is en (else the first
    // identifier that is not the Japanese one), the Japanese side that of ja (else the first left).
    // Entries without both sides are skipped and counted; a line break in a text reads as a space.
    // A document whose sides are not en and ja says which languages it drills. Nothing is
    // fetched: an external entity or DTD is never resolved.
    WordList read(const ListFile& file) const override;
};

} // namespace wordlists
