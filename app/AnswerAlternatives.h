// English sides that hold more than one answer: "big / large", "color; colour", "(to) run".
// Each alternative is right, and so is the whole line as written; a line without these marks
// is judged exactly as before.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QList>

namespace quiz {

// The answers an English side accepts besides itself: each part between "/" or ";", without its
// surrounding spaces, and each with an optional part in round brackets left out or kept without
// its brackets. Empty for a side without these marks.
QList<QByteArray> englishAlternatives(const QByteArray& english);

// isRightAnswer, widened in the Japanese-to-English drill to the alternatives of the English side.
bool isAcceptedAnswer(int quizMode, const QByteArray& answer, const QByteArray& expected,
                      TextEncoding encoding);

} // namespace quiz
