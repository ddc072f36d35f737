// Why a wrong answer was wrong, when the reason is one a learner cannot see in the model answer:
// the width of the letters, a stray space, or a letter or two slipped in a word.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quiz {

struct AnswerHint
{
    // Empty when no reason applies.
    QString text;
    // Characters of the expected answer as shown (from 0) that differ from what was typed.
    QList<qsizetype> marked;
};

// Called for an answer already judged wrong; the hint only explains, it never judges.
AnswerHint answerHint(int quizMode, const QString& answer, const QByteArray& expected,
                      TextEncoding encoding);

} // namespace quiz
