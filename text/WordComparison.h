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
QString comparableText(const QString& text, TextEncoding encoding);

} // namespace wordcompare
