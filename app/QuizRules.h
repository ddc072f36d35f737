// The drill's rules that need no window: comparing answers, reading and dealing a word list, and
// the texts of the drill end. Words are the bytes of their list, Shift-JIS
// or UTF-8: the same byte rules serve both, since no byte of a UTF-8 character beyond ASCII is an
// ASCII letter, and a piece of well-formed UTF-8 found inside another always covers whole
// characters.
#pragma once

#include "app/QuizArrays.h"
#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>

class QuizRandom;
class TextFile;

namespace quiz {

// Lowers 0x61..0x7A by 0x20 in every position, the second byte of a double-byte character
// included, so that ヂ (83 61) and ア (83 41) become the same.
QByteArray upperCase(QByteArray text);

// The first position (from 1) of part inside whole, 0 when either is empty or part is absent.
// A plain byte search: a match may begin on the second byte of a double-byte character.
int bytePosition(const QByteArray& part, const QByteArray& whole);

// Mode 1 asks for the whole English word, mode 0 accepts any piece of the Japanese side. An empty
// expected side is answered by an empty answer, in both modes.
bool isRightAnswer(int quizMode, const QByteArray& answer, const QByteArray& expected);

struct ReadResult
{
    int wordCount = 0;
    // The file holds more pairs than the quiz arrays do; only the first 100 were stored.
    bool cut = false;
};

// Opens the named file for reading as a word list and tells what it is written in. Whatever
// editor wrote it, CR LF, a lone CR and a lone LF each end a line; a byte-order mark is passed
// over.
DetectedFormat openWordList(TextFile& file);

// Reads English and Japanese lines two by two from an open file. The second line of a pair is
// read without asking for the end first, so an odd last line gets an empty Japanese side. A pair
// of two blank lines is no pair at all: it is neither stored nor counted, nor does it make a list
// longer than the arrays.
ReadResult readWordPairs(TextFile& file, QByteArray& lineBuffer, WordArray& english,
                         WordArray& japanese);

// Places pairs 1..wordCount into the deck in random order. A draw that hits a placed pair is
// drawn again, which makes every order equally likely.
void deal(int wordCount, const WordArray& english, const WordArray& japanese, FlagArray& dealt,
          WordArray& deckEnglish, WordArray& deckJapanese, QuizRandom& random);

// Replaces the extension (from the last "." of the file name on) or appends one.
QString changeExtension(const QString& path, const QString& extension);

QString counterText(int index, int count);
QString missCaption(int quizMode, int missCount);
// Empty above 40 misses.
QString verdict(int missCount);

} // namespace quiz
