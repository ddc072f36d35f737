// The history reader: whatever the bytes, reading them never fails, what is written back reads
// as the same history, a drill recorded on it keeps every line that was there, and the file
// reader gives what reading the bytes gives.
#include "FuzzSupport.h"
#include "record/WordHistory.h"

namespace {

using wordhistory::Direction;

// Every line the history writes, record or kept, with its record's fields when it has one.
QList<QByteArray> describe(const wordhistory::History& history)
{
    QList<QByteArray> lines;
    for (const wordhistory::History::Line& line : history.lines()) {
        QByteArray d = line.kept;
        if (line.record) {
            const wordhistory::Record& r = *line.record;
            d += '|' + r.english.toUtf8() + '|' + r.japanese.toUtf8() + '|' +
                 QByteArray::number(int(r.direction)) + '|' + QByteArray::number(r.box) + '|' +
                 QByteArray::number(r.right) + '|' + QByteArray::number(r.missed) + '|' +
                 r.lastDrilled.toString(Qt::ISODate).toLatin1() + '|' +
                 r.due.toString(Qt::ISODate).toLatin1() + '|' + r.extraColumns;
        }
        lines << d;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t options = input.byte();
    const QByteArray bytes = input.rest();

    wordhistory::History history = wordhistory::parse(bytes);
    const QByteArray written = history.toBytes();
    FUZZ_CHECK(written.startsWith(wordhistory::headerLine()));
    // Written back, it reads as the same history and writes the same bytes.
    const wordhistory::History again = wordhistory::parse(written);
    FUZZ_CHECK(describe(again) == describe(history));
    FUZZ_CHECK(again.toBytes() == written);

    // A drill of the pairs the file names, and of one it does not: every record is still there,
    // every kept line still written, and each pair drilled has a box within 1..7.
    std::vector<wordhistory::Outcome> outcomes;
    int n = 0;
    for (const wordhistory::Record* r : history.records())
        outcomes.push_back({r->english, r->japanese, bool((++n + options) & 1)});
    outcomes.push_back({QStringLiteral("new"), QStringLiteral("あたらしい"), bool(options & 2)});
    const Direction direction =
        options & 4 ? Direction::japaneseToEnglish : Direction::englishToJapanese;
    const std::size_t before = history.records().size();
    const QDate today = QDate(2027, 1, 1).addDays(options);
    history.recordDrill(direction, outcomes, today);
    const wordhistory::History recorded = wordhistory::parse(history.toBytes());
    FUZZ_CHECK(recorded.records().size() >= before);
    FUZZ_CHECK(recorded.lines().size() == history.lines().size());
    for (const wordhistory::Outcome& o : outcomes) {
        const wordhistory::Record* r = recorded.find(o.english, o.japanese, direction);
        FUZZ_CHECK(r && r->box >= 1 && r->box <= wordhistory::topBox && r->due > today.addDays(-1));
        FUZZ_CHECK(r->due > r->lastDrilled && r->lastDrilled >= today);
    }

    // Through the file: the same history.
    const wordhistory::ReadResult read =
        wordhistory::readFile(fuzz::scratchFile(QStringLiteral("words.hst"), bytes));
    FUZZ_CHECK(read.failure.isEmpty() && !read.absent);
    FUZZ_CHECK(read.history.toBytes() == written);
    return 0;
}
