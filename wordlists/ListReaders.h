// The word list readers in the order they are tried.
#pragma once

#include "wordlists/WordList.h"

#include <QString>

namespace wordlists {

// The first reader that takes the file reads it: an Anki package (.apkg, .colpkg), .kvtml, .csv,
// .tsv, a text of tab-parted pairs, a text of two lines per pair; a file none of them takes is
// reported as no list at all.
WordList readWordList(const ListFile& file);

// Why the list could not be read, as the user is told: the file's name and the reason.
QString problemText(const QString& path, const WordList& list);

} // namespace wordlists
