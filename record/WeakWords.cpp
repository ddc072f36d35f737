#include "record/WeakWords.h"

#include "text/LineBreaks.h"
#include "text/TextCodec.h"
#include "text/WriteFormat.h"

#include <QSet>
#include <algorithm>

namespace weakwords {
namespace {

bool hasEndOfFile(const QString& word)
{
    return word.contains(QChar(0x1A));
}

} // namespace

std::vector<wordhistory::Record> mostMissed(const wordhistory::History& history,
                                            wordhistory::Direction direction, int count)
{
    std::vector<wordhistory::Record> missed;
    for (const wordhistory::Record* r : history.listRecords()) {
        if (r->direction == direction && r->missed > 0)
            missed.push_back(*r);
    }
    std::stable_sort(missed.begin(), missed.end(), [](const auto& a, const auto& b) {
        return a.missed != b.missed ? a.missed > b.missed : a.box < b.box;
    });
    if (missed.size() > std::size_t(std::max(count, 0)))
        missed.resize(std::size_t(std::max(count, 0)));
    return missed;
}

std::vector<Pair> missedPairs(const wordhistory::History& history)
{
    std::vector<Pair> pairs;
    QSet<QString> seen;
    for (const wordhistory::Record* r : history.listRecords()) {
        // A 0x1A would end the written list there.
        if (r->missed == 0 || hasEndOfFile(r->english) || hasEndOfFile(r->japanese))
            continue;
        // A word with a line break in it (a field of a CSV or kvtml list drilled before such
        // words were read as one line) would split into two lines and shift every pair after it:
        // it is written as the drill now reads it.
        const QString english = linebreaks::withoutLineBreaks(r->english);
        const QString japanese = linebreaks::withoutLineBreaks(r->japanese);
        const QString key = QString::number(english.size()) + QLatin1Char(':') + english + japanese;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        pairs.push_back({english, japanese});
    }
    return pairs;
}

std::optional<QByteArray> wordListBytes(const std::vector<Pair>& pairs, const TextFormat& format)
{
    const QByteArray end = lineEndBytes(format);
    QByteArray bytes = fileStart(format);
    for (const Pair& pair : pairs) {
        for (const QString& word : {pair.english, pair.japanese}) {
            const std::optional<QByteArray> line = textcodec::fromUnicode(word, format.encoding);
            if (!line)
                return std::nullopt;
            bytes += *line + end;
        }
    }
    return bytes;
}

} // namespace weakwords
