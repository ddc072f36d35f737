// The first row of a table that names its columns (英語,日本語 from a spreadsheet) rather than
// holding a pair.
#pragma once

#include "wordlists/WordList.h"

#include <QByteArray>
#include <QString>

namespace wordlists {

// Both cells are names such tables give their columns, in any letter case, spaces around them
// aside. One known name beside a real word is a pair: "word,単語" is asked.
bool isHeaderRow(const QByteArray& english, const QByteArray& japanese, TextEncoding encoding);

// Before the list's first pair, a row that names the columns is noted in the list's notice
// and not drilled: true when the pair was such a row.
bool takenAsHeaderRow(WordList& list, const WordPair& pair);

} // namespace wordlists
