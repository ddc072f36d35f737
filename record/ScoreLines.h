// The score line, written by the drill and read back by the score chart: the direction's tag,
// how a line is made and in which format it is added to a file, and which lines of a score file
// are drill results and what each one says.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TextFile;

namespace scorelines {

// The drill's direction as the score line's tag names it.
enum class Direction { englishToJapanese, japaneseToEnglish, listening };

struct ScoreLine
{
    // The line as it stands in the file, for the user to recognise.
    QString text;
    // Empty when the text before the tag is no date of a known format.
    std::optional<QDate> date;
    Direction direction = Direction::englishToJapanese;
    qint64 misses = 0;
    qint64 questions = 0;
    // The line carries the mark of a drill without a miss.
    bool perfect = false;
    // A drill of only the pairs that were due, as the history beside the score file notes it:
    // the score line itself has no room to say so.
    bool review = false;

    // The share of right attempts, in percent: every question ends with exactly one right
    // answer, so this stays within 0..100 however many misses there were.
    double share() const { return 100.0 * double(questions) / double(questions + misses); }
};

// "英和 = " (mode 0), "和英 = " (mode 1) or "聞取 = " (mode 2, the drill by ear): 7 bytes in
// Shift-JIS.
QString modeTag(int quizMode);

// The score line without its line end, in the score file's encoding: short date, direction,
// misses "/" questions, and the perfect mark for a drill without a miss.
QByteArray formatLine(const QLocale& locale, QDate date, int quizMode, int misses, int questions,
                      TextEncoding encoding = TextEncoding::shiftJis);

// Adds a line to the score file at the path through the file given (the drill keeps its own open
// file), in the format writtenFormat gives for the word list's format: a new file starts with its
// mark, an existing one keeps its own encoding and line end. makeLine makes the line, without its
// end, in the encoding chosen. A failure is raised and leaves the file as it was.
void addLine(TextFile& file, const QString& path, const TextFormat& wordList,
             const std::function<QByteArray(TextEncoding)>& makeLine);

// A line of the score file, without its line end: a score line is anything (its date) followed
// by a direction tag, misses "/" questions and, optionally, the perfect mark. Everything else —
// free text, an empty line, a drill of no questions — is no score line.
//
// The date is read in the formats the program has written: yyyy/MM/dd, yy/MM/dd, yyyy-MM-dd, and
// the short date format of the locale given (the one the program writes with).
std::optional<ScoreLine> parseLine(const QString& line, const QLocale& locale);

struct ScoreHistory
{
    // In file order.
    std::vector<ScoreLine> scores;
    // Lines that are no score line.
    int otherLines = 0;
    // The failure's text when the file could not be read (to its end).
    QString failure;
};

// Reads a score file in either encoding; CR LF, a lone CR and a lone LF each end a line, since
// one file may have been added to on more than one system. Like the score view it reads past an
// old end-of-file byte. Never raises: a file that cannot be read gives what was read before the
// failure and the failure's text.
ScoreHistory readScoreFile(const QString& path, const QLocale& locale);

} // namespace scorelines
