#include "wordlists/TwoLineReader.h"

#include "wordlists/BlankLines.h"
#include "wordlists/ListText.h"

namespace wordlists {

bool TwoLineReader::takes(const ListFile& file) const
{
    return decodeListText(file.bytes).format.unreadable == Unreadable::none;
}

WordList TwoLineReader::read(const ListFile& file) const
{
    const ListText text = decodeListText(file.bytes);
    WordList list = textList(text);
    const QList<QByteArray> lines = splitLines(text.text);
    list.shiftingBlankLine = wordlists::shiftingBlankLine(lines);
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        WordPair pair{lines[i], i + 1 < lines.size() ? lines[i + 1] : QByteArray()};
        // Blank lines, above all the one most files end with, would make a question with
        // nothing to ask and nothing to answer.
        if (pair.english.isEmpty() && pair.japanese.isEmpty())
            continue;
        list.pairs.push_back(std::move(pair));
    }
    return list;
}

} // namespace wordlists
