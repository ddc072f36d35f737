// The words a history shows are weak: the most missed per direction, and every pair missed at
// least once written out as a word list of its own, to be drilled apart. Only pairs of the word
// list count, when the history was matched to it: the record of a pair that left the list is no
// weak word of it.
#pragma once

#include "record/WordHistory.h"
#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace weakwords {

struct Pair
{
    QString english;
    QString japanese;
};

// The records of the direction missed at least once, most misses first; among equal misses the
// lower box, then the earlier line. At most `count` of them.
std::vector<wordhistory::Record> mostMissed(const wordhistory::History& history,
                                            wordhistory::Direction direction, int count = 10);

// Every pair missed at least once in either direction, each once, in the order of the file.
std::vector<Pair> missedPairs(const wordhistory::History& history);

// A word list of the pairs in the format (as writtenFormat gives it for a derived list): its mark,
// then English line, Japanese line, each ended by the format's line end, all in its encoding.
// Empty when a word has a character the encoding cannot hold.
std::optional<QByteArray> wordListBytes(const std::vector<Pair>& pairs, const TextFormat& format);

} // namespace weakwords
