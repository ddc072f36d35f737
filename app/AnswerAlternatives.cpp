/*
 * Splits an English side into the answers it lists and accepts any of them in the
 * Japanese-to-English drill. englishAlternatives cuts the bytes at "/" and ";", trims each part
 * and expands its round brackets, drops empty and repeated forms, and finally removes the side
 * itself. isAcceptedAnswer tries isRightAnswer on the side as written first, and on each
 * alternative only when quizMode is 1.
 */
#include "app/AnswerAlternatives.h"

#include "app/QuizRules.h"

namespace quiz {

namespace {

// The marks are ASCII bytes below 0x40, which no second byte of a Shift-JIS character takes, so
// splitting the bytes never cuts a character.
bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmedSpaces(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// A space is kept only after a non-space, so runs shrink to their first space and leading spaces
// go; the trim then drops one trailing space: "to  run " gives "to run".
QByteArray squeezedSpaces(const QByteArray& text)
{
    QByteArray out;
    for (const char c : text)
        if (!(isSpace(c) && (out.isEmpty() || isSpace(out.back()))))
            out += c;
    return trimmedSpaces(out);
}

void addOnce(QList<QByteArray>& list, const QByteArray& word)
{
    if (!word.isEmpty() && !list.contains(word))
        list.append(word);
}

// "(to) run" gives "run" and "to run"; a bracket that does not close is left as it stands.
void addWithOptionalParts(QList<QByteArray>& list, const QByteArray& part)
{
    const qsizetype open = part.indexOf('(');
    const qsizetype close = open < 0 ? -1 : part.indexOf(')', open);
    if (close < 0) {
        addOnce(list, part);
        return;
    }
    const QByteArray before = part.left(open);
    const QByteArray inside = part.mid(open + 1, close - open - 1);
    const QByteArray after = part.mid(close + 1);
    // The space between before and after keeps "big (old) dog" from becoming "bigdog": "big   dog"
    // is squeezed to "big dog". Both forms recurse, so a second bracket pair is expanded as well.
    addWithOptionalParts(list, squeezedSpaces(before + ' ' + after));
    addWithOptionalParts(list, squeezedSpaces(before + inside + after));
}

} // namespace

QList<QByteArray> englishAlternatives(const QByteArray& english)
{
    QList<QByteArray> alternatives;
    const bool marked = english.contains('/') || english.contains(';') ||
                        (english.contains('(') && english.contains(')'));
    if (!marked)
        return alternatives;
    QByteArray part;
    const auto flush = [&] {
        addWithOptionalParts(alternatives, trimmedSpaces(part));
        part.clear();
    };
    for (const char c : english) {
        if (c == '/' || c == ';')
            flush();
        else
            part += c;
    }
    flush();
    // isAcceptedAnswer has already judged the whole side, so a form equal to it is not listed
    // again.
    alternatives.removeAll(english);
    return alternatives;
}

bool isAcceptedAnswer(int quizMode, const QByteArray& answer, const QByteArray& expected,
                      TextEncoding encoding)
{
    if (isRightAnswer(quizMode, answer, expected, encoding))
        return true;
    if (quizMode != 1)
        return false;
    for (const QByteArray& alternative : englishAlternatives(expected))
        if (isRightAnswer(quizMode, answer, alternative, encoding))
            return true;
    return false;
}

} // namespace quiz
