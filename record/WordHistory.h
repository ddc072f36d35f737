// The history beside a word list: for every pair and direction drilled, a box from 0 to 7, how
// often it was right at the first attempt and how often missed, when it was last drilled and
// when it is due again. Written as UTF-8 text with LF line ends, a header line naming the
// columns and one tab-separated line per pair and direction, so a person can read it and it
// diffs well. Lines the program cannot read and columns it does not know are written back as
// they were read.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace wordhistory {

enum class Direction { englishToJapanese, japaneseToEnglish };

// Direction 0 asks the English side (英和), 1 the Japanese side (和英), as the drill's mode.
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

    // Whether the pair is due on the day: never drilled in that direction, or its due date is
    // that day or earlier.
    bool isDue(const QString& english, const QString& japanese, Direction direction,
               QDate today) const;

    // Moves every pair of a drill begun from the list: right at the first attempt one box up (at
    // most 7), due after the new box's interval; missed, back to box 1 and due the next day. A
    // pair with no record gets one at the end of the file, and starts from box 1, so its first
    // drill puts it in box 2 when right and box 1 when missed. The dates are counted from today, or
    // from the day the pair was last drilled when the clock now shows an earlier day, so a clock
    // set back never moves a record into the past.
    void recordDrill(Direction direction, const std::vector<Outcome>& outcomes, QDate today);

    // Every record, in file order.
    std::vector<const Record*> records() const;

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
    friend History parse(const QByteArray& bytes);
    void add(Line line);
    std::optional<std::size_t> lineOf(const QString& english, const QString& japanese,
                                      Direction direction) const;

    std::vector<Line> fileLines;
    // Where each pair and direction stands in the lines; the first line wins.
    QHash<QString, std::size_t> index;
};

// The header line naming the columns, without its LF.
QByteArray headerLine();

// Reads the bytes of a history file. Never fails: what it cannot read is kept.
History parse(const QByteArray& bytes);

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
ReadResult readFile(const QString& path);

enum class FileUpdate { written, unreadable, unwritable };

struct UpdateResult
{
    FileUpdate outcome = FileUpdate::written;
    // Why the file could not be read, or written.
    QString failure;
};

// Records a drill in the history file at the path: read, recorded and written whole again. Two
// programs ending a drill of the same list at the same moment take turns through a lock file
// beside it, so neither writes over the other's record; a lock that cannot be had in a few
// seconds, or made at all, is gone without. A file that cannot be read is left as it is.
UpdateResult recordDrillInFile(const QString& path, Direction direction,
                               const std::vector<Outcome>& outcomes, QDate today);

} // namespace wordhistory
