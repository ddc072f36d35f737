/*
 * Reads lists of one English–Japanese pair per line, split at a tab. takes decodes through
 * decodeListText, so inside readWordList its decoding is shared with the later readers and with
 * read, which splits the same text into lines again.
 */
#include "wordlists/TabPairReader.h"

#include "wordlists/HeaderRow.h"
#include "wordlists/ListText.h"

#include <algorithm>

namespace wordlists {

bool TabPairReader::takes(const ListFile& file) const
{
    const ListText text = decodeListText(file.bytes);
    if (text.format.unreadable != Unreadable::none)
        return false;
    // A .tsv is taken once it is text, whatever its lines hold.
    if (hasExtension(file, ".tsv"))
        return true;
    const QList<QByteArray> lines = splitLines(text.text);
    bool anyLine = false;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        if (line.count('\t') != 1)
            return false;
        anyLine = true;
    }
    // A text of blank lines only is not taken and falls through to the later readers.
    return anyLine;
}

WordList TabPairReader::read(const ListFile& file) const
{
    const ListText text = decodeListText(file.bytes);
    WordList list = textList(text);
    for (const QByteArray& line : splitLines(text.text)) {
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf('\t');
        // Only a .tsv can get here: for any other file takes asked for a tab on every non-blank
        // line.
        if (tab < 0) {
            list.pairs.push_back({line, {}});
            continue;
        }
        const qsizetype next = line.indexOf('\t', tab + 1);
        // The second field ends at the next tab: "go\t行く\tverb" gives "go" and "行く".
        WordPair pair{line.first(tab),
                      line.sliced(tab + 1, (next < 0 ? line.size() : next) - tab - 1)};
        // A line holding only a tab gives no pair.
        if (pair.english.isEmpty() && pair.japanese.isEmpty())
            continue;
        if (takenAsHeaderRow(list, pair))
            continue;
        list.pairs.push_back(std::move(pair));
    }
    return list;
}

} // namespace wordlists
