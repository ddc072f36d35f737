// The drill's rules that need no window: comparing answers, dealing a word list, and
// the texts of the drill end. Words are the bytes of their list, Shift-JIS or UTF-8, and answers
// are judged by the characters the learner sees: a piece of a word is whole characters of it,
// never the second byte of a double-byte character.
#pragma once

#include "app/QuizArrays.h"
#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>

class QuizRandom;

namespace quiz {

// Lowers a..z by 0x20 in single-byte characters only: the second byte of a double-byte
// character is part of that character, so ヂ (83 61) stays ヂ and never meets ア (83 41).
QByteArray upperCase(QByteArray text, TextEncoding encoding);

// The first byte position (from 1) at which part stands in whole as whole characters, 0 when
// either is empty or part is absent: "A" is not found inside ア (83 41).
int bytePosition(const QByteArray& part, const QByteArray& whole, TextEncoding encoding);

// Mode 1 asks for the whole English word, mode 0 accepts any run of whole characters of the
// Japanese side. An empty expected side is answered by an empty answer, in both modes. Letter
// case never matters: on Shift-JIS lists for a..z, on UTF-8 lists for every letter that has a
// case, compared in Unicode normalisation form C, so a list written with decomposed accents
// takes the accents every keyboard types. Full-width letters are never folded, neither onto
// half-width ones nor onto each other, whatever the list's encoding.
bool isRightAnswer(int quizMode, const QByteArray& answer, const QByteArray& expected,
                   TextEncoding encoding);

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
// The verdict of a drill of only the due pairs, by the share of misses among its questions: none,
// at most one in ten, at most three in ten, more.
QString reviewVerdict(int missCount, int questions);
// What the failure box says when a drill's score line could not be written.
QString scoreNotRecordedText(const QString& scoreFileName, const QString& failureText);

} // namespace quiz
