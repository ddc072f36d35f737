// The word list readers in the order they are tried.
#pragma once

#include "wordlists/WordList.h"

#include <QString>

namespace wordlists {

// The first reader that takes the file reads it: .kvtml, a plain text export of Anki's notes, .csv,
// .tsv, a text of tab-parted pairs, a text of two lines per pair; a file none of them takes is
// reported as no list at all.
WordList readWordList(const ListFile& file);

// Lists above this size are refused before they are read: no learner's list comes near it, and
// reading a file of any size whole would hold the window and the machine's memory. Histories
// have the same bound.
constexpr qint64 largestList = 16 * 1024 * 1024;

// The refusal of a list above that size: the file's name and its size.
QString tooLargeText(const QString& path, qint64 size);

// Why the list could not be read, as the user is told: the file's name and the reason.
QString problemText(const QString& path, const WordList& list);

} // namespace wordlists
