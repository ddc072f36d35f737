#include "wordlists/BlankLines.h"

#include <algorithm>

namespace wordlists {
namespace {

// Spaces and tabs alone show as an empty line too.
bool isBlank(const QByteArray& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

int shiftingBlankLine(const QList<QByteArray>& lines)
{
    qsizetype words = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (!isBlank(lines[k])) {
            ++words;
            continue;
        }
        qsizetype after = k;
        while (after < lines.size() && isBlank(lines[after]))
            ++after;
        if (after == lines.size())
            return 0;
        // The next word's side by the two-line rule, against its side among the words alone.
        const bool insidePair = k % 2 == 1;
        if (insidePair || after % 2 != words % 2)
            return int(k + 1);
        k = after - 1;
    }
    return 0;
}

} // namespace wordlists
