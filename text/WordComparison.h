// How two words are compared wherever the program asks whether they are the same word: the
// judgement of an answer, the history's keys, the weak words. One rule, so that a word the drill
// takes as right is also the word the history knows.
#pragma once

#include "text/TextFormat.h"

#include <QString>

namespace wordcompare {

// A text as the judgement compares it: on Shift-JIS lists the single-byte letters folded to
// small, on every other list every letter that has a case folded, in Unicode normalisation form
// C, so a list written with decomposed accents takes the accents every keyboard types.
// Full-width letters are never folded, neither onto half-width ones nor onto each other.
// A byte-order mark is no part of any word: one left inside a list by joining two files, or
// typed by no one, is dropped.
QString comparableText(const QString& text, TextEncoding encoding);

// Shift-JIS bytes as the judgement compares them where it compares bytes: a character that code
// page 932 gives more than one code (NEC row 13, NEC-selected IBM kanji, IBM extensions) in one
// code, so 髙 read as EE E0 is the 髙 typed as FB FC.
QByteArray comparableShiftJis(const QByteArray& bytes);

} // namespace wordcompare
