#include "record/WordHistory.h"

#include "text/FileReplace.h"
#include "text/IoFailure.h"
#include "text/TextFile.h"
#include "text/WordComparison.h"
#include "text/WriteFormat.h"

#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <array>

namespace wordhistory {
namespace {

constexpr std::array<int, topBox + 1> intervals{1, 1, 2, 4, 7, 14, 30, 60};
constexpr int knownColumns = 8;
const QDate latestDay(9999, 10, 31);

constexpr Direction directions[] = {Direction::englishToJapanese, Direction::japaneseToEnglish,
                                    Direction::listening};

// In the order of the directions.
const QByteArray& directionName(Direction direction)
{
    static const QByteArray names[] = {QStringLiteral("英和").toUtf8(),
                                       QStringLiteral("和英").toUtf8(),
                                       QStringLiteral("聞取").toUtf8()};
    return names[int(direction)];
}

// A word may hold a tab or a backslash (a yen sign in Shift-JIS reads as one); either would
// break the columns or the escapes, so both are written as escapes.
QByteArray escaped(const QString& word)
{
    QByteArray out;
    for (const char c : word.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// An escape the writer never makes reads as the two characters it is.
std::optional<QString> unescaped(QByteArrayView column)
{
    if (!column.contains('\\')) {
        const QString text = QString::fromUtf8(column);
        if (text.toUtf8() != column)
            return std::nullopt;
        return text;
    }
    QByteArray out;
    for (qsizetype i = 0; i < column.size(); ++i) {
        const char c = column[i];
        if (c != '\\' || i + 1 == column.size()) {
            out += c;
            continue;
        }
        switch (column[i + 1]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += c;
            continue;
        }
        ++i;
    }
    // Bytes that are no UTF-8 would come back as replacement characters: such a line is kept
    // as it is instead.
    const QString text = QString::fromUtf8(out);
    if (text.toUtf8() != out)
        return std::nullopt;
    return text;
}

std::optional<qint64> count(QByteArrayView column)
{
    if (column.isEmpty() || column.size() > 15)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : column) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString isoDate(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// YYYY-MM-DD and nothing else; read by hand, since a history may hold many thousands of dates.
std::optional<QDate> date(QByteArrayView column)
{
    if (column.size() != 10 || column[4] != '-' || column[7] != '-')
        return std::nullopt;
    const std::optional<qint64> year = count(column.sliced(0, 4));
    const std::optional<qint64> month = count(column.sliced(5, 2));
    const std::optional<qint64> day = count(column.sliced(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const QDate d{int(*year), int(*month), int(*day)};
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<Record> record(QByteArrayView line)
{
    // A line ended CR LF by some other editor reads as if ended by LF alone.
    if (line.endsWith('\r'))
        line.chop(1);
    QList<QByteArrayView> columns;
    for (qsizetype start = 0;;) {
        const qsizetype tab = line.indexOf('\t', start);
        if (columns.size() == knownColumns - 1 || tab < 0) {
            columns << line.sliced(start, (tab < 0 ? line.size() : tab) - start);
            if (tab >= 0)
                columns << line.sliced(tab);
            break;
        }
        columns << line.sliced(start, tab - start);
        start = tab + 1;
    }
    if (columns.size() < knownColumns)
        return std::nullopt;
    Record r;
    const std::optional<QString> english = unescaped(columns[0]);
    const std::optional<QString> japanese = unescaped(columns[1]);
    if (!english || !japanese)
        return std::nullopt;
    r.english = *english;
    r.japanese = *japanese;
    const auto named = std::find_if(std::begin(directions), std::end(directions),
                                    [&](Direction d) { return columns[2] == directionName(d); });
    if (named == std::end(directions))
        return std::nullopt;
    r.direction = *named;
    const std::optional<qint64> box = count(columns[3]);
    const std::optional<qint64> right = count(columns[4]);
    const std::optional<qint64> missed = count(columns[5]);
    const std::optional<QDate> last = date(columns[6]);
    const std::optional<QDate> due = date(columns[7]);
    if (!box || *box > topBox || !right || !missed || !last || !due)
        return std::nullopt;
    r.box = int(*box);
    r.right = *right;
    r.missed = *missed;
    r.lastDrilled = *last;
    r.due = *due;
    if (columns.size() > knownColumns)
        r.extraColumns = columns[knownColumns].toByteArray();
    return r;
}

QByteArray recordLine(const Record& r)
{
    return escaped(r.english) + '\t' + escaped(r.japanese) + '\t' + directionName(r.direction) +
           '\t' + QByteArray::number(r.box) + '\t' + QByteArray::number(r.right) + '\t' +
           QByteArray::number(r.missed) + '\t' + isoDate(r.lastDrilled).toLatin1() + '\t' +
           isoDate(r.due).toLatin1() + r.extraColumns;
}

// A word as the records are matched by it: as the judgement compares it, without a byte-order
// mark some editor left before it or the spaces at its ends.
QString comparable(const QString& word, TextEncoding matching)
{
    QString plain = word;
    if (plain.startsWith(QChar(0xFEFF)))
        plain.remove(0, 1);
    return wordcompare::comparableText(plain.trimmed(), matching);
}

const QByteArray reviewMark = QStringLiteral("復習").toUtf8();

QByteArray noteLine(const ReviewNote& note)
{
    return reviewMark + '\t' + isoDate(note.date).toLatin1() + '\t' +
           directionName(note.direction) + '\t' + QByteArray::number(note.misses) + '/' +
           QByteArray::number(note.questions);
}

std::optional<ReviewNote> reviewNote(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArray> columns = line.toByteArray().split('\t');
    if (columns.size() != 4 || columns[0] != reviewMark)
        return std::nullopt;
    ReviewNote note;
    const std::optional<QDate> day = date(columns[1]);
    if (!day)
        return std::nullopt;
    note.date = *day;
    const auto* named = std::find_if(std::begin(directions), std::end(directions),
                                     [&](Direction d) { return columns[2] == directionName(d); });
    if (named == std::end(directions))
        return std::nullopt;
    note.direction = *named;
    const qsizetype slash = columns[3].indexOf('/');
    if (slash < 0)
        return std::nullopt;
    const std::optional<qint64> misses = count(columns[3].first(slash));
    const std::optional<qint64> questions = count(columns[3].sliced(slash + 1));
    if (!misses || !questions)
        return std::nullopt;
    note.misses = *misses;
    note.questions = *questions;
    return note;
}

QString tooLarge()
{
    return QStringLiteral("ファイルが大きすぎます");
}

} // namespace

Direction directionOfMode(int quizMode)
{
    if (quizMode == 2)
        return Direction::listening;
    return quizMode == 1 ? Direction::japaneseToEnglish : Direction::englishToJapanese;
}

int intervalDays(int box)
{
    return intervals[std::size_t(std::clamp(box, 0, topBox))];
}

QByteArray headerLine()
{
    return QStringLiteral("英語\t日本語\t方向\t箱\t正解回数\tミス回数\t最終練習日\t次回予定日")
        .toUtf8();
}

QString History::key(const QString& english, const QString& japanese, Direction direction) const
{
    const QString e = comparable(english, matching);
    // The length first, so that no English word runs on into the Japanese one.
    return QString::number(e.size()) + QLatin1Char(':') + e + comparable(japanese, matching) +
           QChar(u'0' + int(direction));
}

void History::add(Line line)
{
    if (line.record) {
        // A record whose pair stands earlier in the file is kept as the line it is; the first
        // one is the pair's record.
        const QString k = key(line.record->english, line.record->japanese, line.record->direction);
        if (index.contains(k))
            line.record.reset();
        else
            index.insert(k, fileLines.size());
    }
    fileLines.push_back(std::move(line));
}

std::optional<std::size_t> History::lineOf(const QString& english, const QString& japanese,
                                           Direction direction) const
{
    const auto found = index.constFind(key(english, japanese, direction));
    if (found == index.cend())
        return std::nullopt;
    return *found;
}

const Record* History::find(const QString& english, const QString& japanese,
                            Direction direction) const
{
    const std::optional<std::size_t> line = lineOf(english, japanese, direction);
    return line ? &*fileLines[*line].record : nullptr;
}

bool History::isDue(const QString& english, const QString& japanese, Direction direction,
                    QDate today) const
{
    const Record* r = find(english, japanese, direction);
    return !r || r->due <= today || r->lastDrilled > today;
}

void History::recordDrill(Direction direction, const std::vector<Outcome>& outcomes, QDate today)
{
    // A pair that stands in the list twice is moved once: right only if right every time.
    std::vector<Outcome> pairs;
    QHash<QString, std::size_t> seen;
    for (const Outcome& o : outcomes) {
        const QString k = key(o.english, o.japanese, direction);
        const auto found = seen.constFind(k);
        if (found != seen.cend()) {
            pairs[*found].rightFirstTime = pairs[*found].rightFirstTime && o.rightFirstTime;
            continue;
        }
        seen.insert(k, pairs.size());
        pairs.push_back(o);
    }
    for (const Outcome& o : pairs) {
        std::optional<std::size_t> at = lineOf(o.english, o.japanese, direction);
        if (!at) {
            Record fresh;
            fresh.english = o.english;
            fresh.japanese = o.japanese;
            fresh.direction = direction;
            fresh.lastDrilled = today;
            // A pair met for the first time stands in box 1, where a miss would put it: one
            // answered right at once has shown more than one missed, and goes a box further.
            fresh.box = 1;
            add(Line{fresh, {}});
            at = fileLines.size() - 1;
        }
        Line& line = fileLines[*at];
        Record& r = *line.record;
        line.kept.clear();
        r.english = o.english;
        r.japanese = o.japanese;
        // A date so late that the next due day would need a fifth digit of year is no date the
        // file could hold: the dates stop short of it.
        const QDate from = std::min(today, latestDay);
        if (o.rightFirstTime) {
            r.box = std::min(r.box + 1, topBox);
            ++r.right;
        } else {
            r.box = 1;
            ++r.missed;
        }
        r.lastDrilled = from;
        r.due = from.addDays(intervalDays(r.box));
    }
}

void History::matchList(const std::vector<Pair>& list)
{
    QSet<QString> keys;
    for (const Direction direction : directions) {
        for (const Pair& pair : list)
            keys.insert(key(pair.english, pair.japanese, direction));
    }
    for (const Direction direction : directions) {
        // A record found under another case or spacing stands under the list's text.
        QSet<std::size_t> renamed;
        for (const Pair& pair : list) {
            const std::optional<std::size_t> at = lineOf(pair.english, pair.japanese, direction);
            if (!at || renamed.contains(*at))
                continue;
            renamed.insert(*at);
            Record& r = *fileLines[*at].record;
            if (r.english != pair.english || r.japanese != pair.japanese) {
                r.english = pair.english;
                r.japanese = pair.japanese;
                fileLines[*at].kept.clear();
            }
        }
        // The records of pairs that left the list, by each of their sides.
        QMultiHash<QString, std::size_t> leftByEnglish, leftByJapanese;
        for (std::size_t i = 0; i < fileLines.size(); ++i) {
            const std::optional<Record>& r = fileLines[i].record;
            if (!r || r->direction != direction ||
                keys.contains(key(r->english, r->japanese, direction)))
                continue;
            leftByEnglish.insert(comparable(r->english, matching), i);
            leftByJapanese.insert(comparable(r->japanese, matching), i);
        }
        if (leftByEnglish.isEmpty())
            continue;
        // Each pair without a record names the one record it could take over; a record named by
        // two pairs goes to neither, as a pair that could take two takes none.
        std::vector<std::pair<const Pair*, std::size_t>> claims;
        QHash<std::size_t, int> claimed;
        QSet<QString> seen;
        for (const Pair& pair : list) {
            const QString k = key(pair.english, pair.japanese, direction);
            if (index.contains(k) || seen.contains(k))
                continue;
            seen.insert(k);
            QSet<std::size_t> candidates;
            for (const std::size_t i : leftByEnglish.values(comparable(pair.english, matching)))
                candidates.insert(i);
            for (const std::size_t i : leftByJapanese.values(comparable(pair.japanese, matching)))
                candidates.insert(i);
            if (candidates.size() != 1)
                continue;
            claims.emplace_back(&pair, *candidates.cbegin());
            ++claimed[*candidates.cbegin()];
        }
        for (const auto& [pair, at] : claims) {
            if (claimed.value(at) != 1)
                continue;
            Line& line = fileLines[at];
            index.remove(key(line.record->english, line.record->japanese, direction));
            line.record->english = pair->english;
            line.record->japanese = pair->japanese;
            line.kept.clear();
            index.insert(key(pair->english, pair->japanese, direction), at);
        }
    }
    listKeys = std::move(keys);
}

std::vector<const Record*> History::listRecords() const
{
    std::vector<const Record*> all = records();
    if (listKeys) {
        std::erase_if(all, [this](const Record* r) {
            return !listKeys->contains(key(r->english, r->japanese, r->direction));
        });
    }
    return all;
}

bool History::hasDatesAfter(QDate today) const
{
    return std::any_of(fileLines.begin(), fileLines.end(), [today](const Line& line) {
        return line.record && line.record->lastDrilled > today;
    });
}

void History::addReviewNote(const ReviewNote& note)
{
    fileLines.push_back(Line{std::nullopt, noteLine(note)});
    notes.push_back(note);
}

std::vector<const Record*> History::records() const
{
    std::vector<const Record*> all;
    for (const Line& line : fileLines) {
        if (line.record)
            all.push_back(&*line.record);
    }
    return all;
}

QByteArray History::toBytes() const
{
    const QByteArray end = lineEndBytes(writtenFormat(WrittenFile::history, classicFormat));
    QByteArray bytes = headerLine() + extraHeaderColumns + end;
    for (const Line& line : fileLines) {
        if (line.record && line.kept.isEmpty())
            bytes += recordLine(*line.record);
        else
            bytes += line.kept;
        bytes += end;
    }
    return bytes;
}

History parse(const QByteArray& bytes, TextEncoding matching)
{
    History history;
    history.matching = matching;
    history.fileLines.reserve(std::size_t(bytes.count('\n')) + 1);
    const QByteArray header = headerLine();
    // A mark some editor put before the header is no part of it.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool first = true;
    qsizetype number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        ++number;
        if (first) {
            first = false;
            QByteArrayView plain = line.endsWith('\r') ? line.chopped(1) : line;
            if (plain == QByteArrayView(header) || plain.startsWith(QByteArray(header + '\t'))) {
                history.extraHeaderColumns = plain.sliced(header.size()).toByteArray();
                continue;
            }
        }
        History::Line read{record(line), line.toByteArray()};
        if (!read.record) {
            if (const std::optional<ReviewNote> note = reviewNote(line))
                history.notes.push_back(*note);
            else if (line.contains('\t') && !line.startsWith('#'))
                // A line of columns meant a record; one without any, or begun with "#", is a
                // note the learner wrote.
                history.broken.push_back(number);
        }
        history.add(std::move(read));
    }
    return history;
}

ReadResult readFile(const QString& path, TextEncoding matching)
{
    ReadResult result;
    // A link to a file not yet made is a history not yet begun.
    if (!QFileInfo::exists(path)) {
        result.absent = true;
        return result;
    }
    TextFile file;
    try {
        file.assign(path);
        file.reset();
        if (file.size() > largestFile) {
            file.close();
            result.failure = tooLarge();
            return result;
        }
        // Every byte as it stands, a 0x1A and a last line without its LF included, so the file
        // parses exactly as its bytes do.
        const QByteArray bytes = file.readAll();
        file.close();
        // A file that grew while it was read.
        if (bytes.size() > largestFile) {
            result.failure = tooLarge();
            return result;
        }
        result.history = parse(bytes, matching);
    } catch (const Failure& failure) {
        result.failure = failure.text();
        return result;
    }
    return result;
}

UpdateResult recordDrillInFile(const QString& path, Direction direction,
                               const std::vector<Outcome>& outcomes, QDate today,
                               const DrillContext& context)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    // A program that left its lock behind is known by its process being gone; one that holds
    // it this long has hung, and the record is better written than waited for.
    lock.setStaleLockTime(30 * 1000);
    lock.tryLock(5 * 1000);
    ReadResult read = readFile(path, context.matching);
    if (!read.failure.isEmpty())
        return {FileUpdate::unreadable, read.failure, {}, false};
    UpdateResult result;
    result.brokenLines = read.history.brokenLines();
    result.datesAheadOfClock = read.history.hasDatesAfter(today);
    if (!context.list.empty())
        read.history.matchList(context.list);
    read.history.recordDrill(direction, outcomes, today);
    if (context.review)
        read.history.addReviewNote(*context.review);
    int systemError = 0;
    if (replaceFileContents(path, read.history.toBytes(), {}, &systemError) !=
        FileWriteOutcome::written) {
        result.outcome = FileUpdate::unwritable;
        result.failure = writeFailureReason(systemError);
    }
    return result;
}

} // namespace wordhistory
