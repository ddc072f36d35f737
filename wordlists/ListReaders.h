// The word list readers in the order they are tried.
#pragma once

#include "wordlists/WordList.h"

#include <QString>

namespace wordlists {

// The first reader that takes the file reads it: an Anki package (.apkg, .colpkg), .kvtml, a
// plain text export of Anki's notes, .csv, .tsv, a text of tab-parted pairs, a text of two lines
// per pair; a file none of them takes is reported as no list at all.
WordList readWordList(const ListFile& file);

// Lists above this size are refused before they are read: no learner's list comes near it, and
// reading a file of any size whole would hold the window and the machine's memory. Histories
// have the same bound.
constexpr qint64 largestList = 16 * 1024 * 1024;
// A flash-card package carries its recordings and pictures: shared decks of a few thousand notes
// with a native speaker's voice for each run to a few hundred MB.
constexpr qint64 largestPackage = 512 * 1024 * 1024;

// The bound for the file at path, by its kind.
qint64 largestListOf(const QString& path);

// The refusal of a list above that size: the file's name and its size.
QString tooLargeText(const QString& path, qint64 size);

// Why the list could not be read, as the user is told: the file's name and the reason.
QString problemText(const QString& path, const WordList& list);

} // namespace wordlists
