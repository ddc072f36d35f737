#include "app/AnswerHint.h"

#include "app/AnswerAlternatives.h"
#include "app/QuizRules.h"
#include "text/TextCodec.h"
#include "text/WordComparison.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace quiz {

namespace {

constexpr char16_t fullWidthOffset = 0xFEE0;
constexpr char16_t ideographicSpace = 0x3000;
// Letters are compared by a table of both lengths multiplied: a line of a list can be as long as
// the answer box takes, far beyond any word, and then nothing is marked.
constexpr qsizetype longestWord = 64;

QString toHalfWidth(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - fullWidthOffset));
        else if (c.unicode() == ideographicSpace)
            c = QChar(u' ');
    }
    return text;
}

bool isHalfWidthKatakana(QChar c)
{
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
}

QString toFullWidth(const QString& text)
{
    QString wide;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (isHalfWidthKatakana(c)) {
            // Compatibility composition joins ｶﾞ into ガ, as an input method writes it.
            qsizetype end = i;
            while (end < text.size() && isHalfWidthKatakana(text[end]))
                ++end;
            wide += text.mid(i, end - i).normalized(QString::NormalizationForm_KC);
            i = end;
            continue;
        }
        if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            wide += QChar(char16_t(c.unicode() + fullWidthOffset));
        else if (c == u' ')
            wide += QChar(ideographicSpace);
        else
            wide += c;
        ++i;
    }
    return wide;
}

// Without spaces at either end, and every run of spaces cut to its first.
QString squeezeSpaces(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString squeezed;
    squeezed.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (i > 0 && trimmed[i].isSpace() && trimmed[i - 1].isSpace())
            continue;
        squeezed += trimmed[i];
    }
    return squeezed;
}

bool judged(int quizMode, const QString& answer, const QByteArray& expected, TextEncoding encoding)
{
    const std::optional<QByteArray> typed = textcodec::fromUnicode(answer, encoding);
    return typed && isAcceptedAnswer(quizMode, *typed, expected, encoding);
}

// The characters of expected that an alignment of fewest edits does not match with typed. The
// alignment is walked from the front and matches a letter as early as it can, so "aple" for
// "apple" marks the second p, the one that is missing. A letter typed in excess marks the
// letter of expected it follows.
QList<qsizetype> differingLetters(const QString& typed, const QString& expected, int& edits)
{
    const qsizetype n = typed.size();
    const qsizetype m = expected.size();
    // distance[i][j]: edits between typed from i and expected from j.
    std::vector<std::vector<int>> distance(n + 1, std::vector<int>(m + 1));
    for (qsizetype i = n; i >= 0; --i) {
        for (qsizetype j = m; j >= 0; --j) {
            if (i == n || j == m) {
                distance[i][j] = int((n - i) + (m - j));
                continue;
            }
            const int substitute = distance[i + 1][j + 1] + (typed[i] == expected[j] ? 0 : 1);
            distance[i][j] = std::min({substitute, distance[i + 1][j] + 1, distance[i][j + 1] + 1});
        }
    }
    edits = distance[0][0];
    QList<qsizetype> marked;
    const auto mark = [&](qsizetype j) {
        j = std::clamp<qsizetype>(j, 0, m - 1);
        if (marked.isEmpty() || marked.back() != j)
            marked.append(j);
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && typed[i] == expected[j] && distance[i][j] == distance[i + 1][j + 1]) {
            ++i;
            ++j;
        } else if (i < n && j < m && distance[i][j] == distance[i + 1][j + 1] + 1) {
            mark(j);
            ++i;
            ++j;
        } else if (j < m && distance[i][j] == distance[i][j + 1] + 1) {
            mark(j);
            ++j;
        } else {
            mark(j - 1);
            ++i;
        }
    }
    return marked;
}

QString positionsText(const QList<qsizetype>& marked)
{
    QStringList numbers;
    for (qsizetype j : marked)
        numbers << QString::number(j + 1);
    return numbers.join(QChar(u'・'));
}

} // namespace

AnswerHint answerHint(int quizMode, const QString& answer, const QByteArray& expected,
                      TextEncoding encoding)
{
    const QString model = textcodec::toUnicode(expected, encoding);
    const QString half = toHalfWidth(answer);
    if (half != answer && judged(quizMode, half, expected, encoding))
        return {QStringLiteral("全角で入力されています。半角なら正解です"), {}};
    const QString wide = toFullWidth(answer);
    if (wide != answer && judged(quizMode, wide, expected, encoding))
        return {QStringLiteral("半角で入力されています。全角なら正解です"), {}};

    const QString squeezedAnswer = squeezeSpaces(answer);
    const QString squeezedModel = squeezeSpaces(model);
    if ((squeezedAnswer != answer || squeezedModel != model) && !squeezedAnswer.isEmpty()) {
        // The word's own bytes where its spaces were already as they should be: a kanji of
        // code page 932 with two codes is written back in one of them only.
        const std::optional<QByteArray> squeezedExpected =
            squeezedModel == model ? std::optional<QByteArray>(expected)
                                   : textcodec::fromUnicode(squeezedModel, encoding);
        if (squeezedExpected && judged(quizMode, squeezedAnswer, *squeezedExpected, encoding))
            return {QStringLiteral("違うのは空白だけです（前後や二重の空白）"), {}};
    }

    // A slip of a letter or two in an English word of about the right length; an unrelated
    // answer has nothing worth marking.
    if (quizMode != 1)
        return {};
    const QString typed = wordcompare::comparableText(answer, encoding);
    const QString wanted = wordcompare::comparableText(model, encoding);
    // Marks are placed in the model answer as shown, one character for each compared one.
    if (wanted.size() != model.size() || wanted.size() < 2 || wanted.size() > longestWord ||
        typed.isEmpty() || std::abs(typed.size() - wanted.size()) > 2)
        return {};
    int edits = 0;
    const QList<qsizetype> marked = differingLetters(typed, wanted, edits);
    // One edit in a short word, two (a swap) or a third of the letters in a longer one.
    const qsizetype allowed = wanted.size() <= 3 ? 1 : std::max<qsizetype>(2, wanted.size() / 3);
    if (edits == 0 || edits > allowed)
        return {};
    return {QStringLiteral("下線の文字が違います（%1文字目）").arg(positionsText(marked)), marked};
}

} // namespace quiz
