// A word that holds line breaks (a quoted CSV field, a kvtml text, a history line written before
// such words were read as one line) as the drill asks it and a word list writes it: each run of
// line ends, with the blanks around it, one space, none at either end, since no one can type a
// line end into the answer box and a written list would split the word in two. Shift-JIS and
// UTF-8 bytes alike: no byte of a line end, space or tab is ever part of a longer character.
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace linebreaks {

template <typename Text> Text withoutLineBreaks(const Text& word)
{
    const auto isBreak = [](auto c) { return c == '\r' || c == '\n'; };
    const auto isBlank = [](auto c) { return c == ' ' || c == '\t'; };
    if (std::none_of(word.cbegin(), word.cend(), isBreak))
        return word;
    Text result;
    result.reserve(word.size());
    bool breakDue = false;
    for (const auto c : word) {
        if (isBreak(c)) {
            // The blanks that indent or end a line go with its break.
            while (!result.isEmpty() && isBlank(result.back()))
                result.chop(1);
            breakDue = true;
            continue;
        }
        if (breakDue && isBlank(c))
            continue;
        if (breakDue && !result.isEmpty())
            result.append(' ');
        breakDue = false;
        result.append(c);
    }
    return result;
}

} // namespace linebreaks
