// The history beside a word list: for every pair and direction drilled, a box from 0 to 7, how
// often it was right at the first attempt and how often missed, when it was last drilled and
// when it is due again. Written as UTF-8 text with LF line ends, a header line naming the
// columns and one tab-separated line per pair and direction, so a person can read it and it
// diffs well. Lines the program cannot read and columns it does not know are written back as
// they were read.
//
// Records are matched to the list's pairs as the drill compares words: a record written for
// "queen" is the record of "Queen". A drill of only the due pairs (a review) also leaves a line
// of its own, "復習", its date, direction and misses/questions, which a program that does not know
// it keeps as a line it cannot read: the score chart tells review drills apart by it, since the
// score line itself has no room to say so.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace wordhistory {

// listening is the drill by ear: the English word heard, its spelling typed.
enum class Direction { englishToJapanese, japaneseToEnglish, listening };

// Direction 0 asks the English side (英和), 1 the Japanese side (和英), 2 the English word heard
// (聞取), as the drill's mode.
Direction directionOfMode(int quizMode);

constexpr int topBox = 7;

// Days until a pair in the box is due again: 1, 2, 4, 7, 14, 30, 60 for boxes 1 to 7. The
// program never puts a pair in box 0; a person may, to have it start over, and it is then due
// the next day like box 1.
int intervalDays(int box);

struct Record
{
    QString english;
    QString japanese;
    Direction direction = Direction::englishToJapanese;
    int box = 0;
    qint64 right = 0;
    qint64 missed = 0;
    QDate lastDrilled;
    QDate due;
    // The columns after the known ones, as they stood in the file.
    QByteArray extraColumns;
};

// A pair of the word list, as the drill shows it.
struct Pair
{
    QString english;
    QString japanese;
};

// A drill of only the due pairs, as its score line counts it.
struct ReviewNote
{
    QDate date;
    Direction direction = Direction::englishToJapanese;
    qint64 misses = 0;
    qint64 questions = 0;
    friend bool operator==(const ReviewNote&, const ReviewNote&) = default;
};

// How a pair did in one drill.
struct Outcome
{
    QString english;
    QString japanese;
    // Answered right at its first attempt; a pair asked again after a miss was missed.
    bool rightFirstTime = false;
};

// The file's lines in file order. A line is either a record or kept as the bytes it was read as.
class History
{
public:
    // The record of a pair in a direction, if the history has one.
    const Record* find(const QString& english, const QString& japanese, Direction direction) const;

    // Whether the pair is due on the day: never drilled in that direction, its due date is that
    // day or earlier, or it was last drilled on a day after it (a clock that was ahead): such a
    // record's dates say nothing of today.
    bool isDue(const QString& english, const QString& japanese, Direction direction,
               QDate today) const;

    // Moves every pair of a drill begun from the list: right at the first attempt one box up (at
    // most 7), due after the new box's interval; missed, back to box 1 and due the next day. A
    // pair with no record gets one at the end of the file, and starts from box 1, so its first
    // drill puts it in box 2 when right and box 1 when missed. The dates are counted from today,
    // even for a record last drilled on a later day: one run with the clock ahead must not pin
    // the schedule in the future. A record moved is written under the pair's text as the list now
    // has it.
    void recordDrill(Direction direction, const std::vector<Outcome>& outcomes, QDate today);

    // Matches the records to the word list. A pair without a record in a direction takes over the
    // record of a pair that left the list and shares one side with it, when that record is the
    // only such one and no other pair of the list could take it: an edited side keeps the
    // learner's box. The record then stands under the pair's new text, as does one found under
    // another case or spacing. The records of pairs no longer in the list stay in the file, but
    // listRecords() leaves them out.
    void matchList(const std::vector<Pair>& list);

    // Every record, in file order.
    std::vector<const Record*> records() const;
    // The records of the pairs of the list given to matchList, in file order; every record when
    // no list was given.
    std::vector<const Record*> listRecords() const;

    // Whether a record was last drilled on a day after the day given.
    bool hasDatesAfter(QDate today) const;

    // The file's line numbers (the header is line 1) of the lines of columns that are no record
    // and no review note: kept as they are, and the pair they meant to hold is drilled as new.
    // A line without a tab, or one begun with "#", is the learner's own note.
    const std::vector<qsizetype>& brokenLines() const { return broken; }

    // The review drills noted in the file, in file order.
    const std::vector<ReviewNote>& reviewNotes() const { return notes; }
    // Notes a review drill at the end of the file.
    void addReviewNote(const ReviewNote& note);

    QByteArray toBytes() const;

    struct Line
    {
        std::optional<Record> record;
        // The line as it was read, without its LF: written back as it was unless its record
        // changed. Empty for a record made or changed since.
        QByteArray kept;
    };
    const std::vector<Line>& lines() const { return fileLines; }
    // The header's columns after the known ones, as they stood in the file.
    QByteArray extraHeaderColumns;

private:
    friend History parse(const QByteArray& bytes, TextEncoding matching);
    void add(Line line);
    QString key(const QString& english, const QString& japanese, Direction direction) const;
    std::optional<std::size_t> lineOf(const QString& english, const QString& japanese,
                                      Direction direction) const;

    std::vector<Line> fileLines;
    // Where each pair and direction stands in the lines; the first line wins.
    QHash<QString, std::size_t> index;
    // How the words of the list are compared, by its encoding.
    TextEncoding matching = TextEncoding::utf8;
    // The keys of the list given to matchList, both directions.
    std::optional<QSet<QString>> listKeys;
    std::vector<qsizetype> broken;
    std::vector<ReviewNote> notes;
};

// The header line naming the columns, without its LF.
QByteArray headerLine();

// Reads the bytes of a history file. Never fails: what it cannot read is kept. Words are matched
// as the judgement compares them on a list of the encoding given.
History parse(const QByteArray& bytes, TextEncoding matching = TextEncoding::utf8);

// A history file is read whole; one larger than this is not taken for a history at all.
constexpr qint64 largestFile = 16 * 1024 * 1024;

struct ReadResult
{
    History history;
    // The file is not there: an empty history.
    bool absent = false;
    // Why the file could not be read; a history that could not be read must not be written over.
    QString failure;
};

// Reads the history file at the path: only a regular file, and no larger than largestFile.
ReadResult readFile(const QString& path, TextEncoding matching = TextEncoding::utf8);

enum class FileUpdate { written, unreadable, unwritable };

struct UpdateResult
{
    FileUpdate outcome = FileUpdate::written;
    // Why the file could not be read, or written.
    QString failure;
    // What the file held as it was read: lines kept that no record could be read from, and
    // whether a record was dated after today.
    std::vector<qsizetype> brokenLines;
    bool datesAheadOfClock = false;
};

// What the history needs to know of a drill besides its outcomes.
struct DrillContext
{
    // The whole list the drill was dealt from, so that edited pairs find their records.
    std::vector<Pair> list;
    TextEncoding matching = TextEncoding::utf8;
    // Set for a drill of only the due pairs.
    std::optional<ReviewNote> review;
};

// Records a drill in the history file at the path: read, recorded and written whole again. Two
// programs ending a drill of the same list at the same moment take turns through a lock file
// beside it, so neither writes over the other's record; a lock that cannot be had in a few
// seconds, or made at all, is gone without. A file that cannot be read is left as it is.
UpdateResult recordDrillInFile(const QString& path, Direction direction,
                               const std::vector<Outcome>& outcomes, QDate today,
                               const DrillContext& context = {});

} // namespace wordhistory
