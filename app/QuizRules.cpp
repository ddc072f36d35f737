#include "app/QuizRules.h"

#include "app/QuizRandom.h"
#include "text/SjisText.h"
#include "text/Utf8Text.h"
#include "text/WordComparison.h"

#include <QDir>
#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace quiz {

namespace {

// The length of the character that starts at bytes[at], as the list's encoding splits it; a
// byte that begins no character is one of its own.
qsizetype characterLength(const QByteArray& bytes, qsizetype at, TextEncoding encoding)
{
    if (encoding == TextEncoding::shiftJis)
        return sjis::characterLength(bytes, at);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    return std::max<qsizetype>(1, utf8::sequenceLength(data + at, bytes.size() - at));
}

// Every character that starts at a byte of text, plus its end.
QList<bool> characterStarts(const QByteArray& text, TextEncoding encoding)
{
    QList<bool> starts(text.size() + 1, false);
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i, encoding))
        starts[i] = true;
    starts[text.size()] = true;
    return starts;
}

// Whether part stands in whole beginning and ending between two characters as the learner sees
// them: "e" is no piece of "é", even where é is e and a combining accent.
bool isPieceOf(const QString& part, const QString& whole)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, whole);
    for (qsizetype at = whole.indexOf(part); at >= 0; at = whole.indexOf(part, at + 1)) {
        graphemes.setPosition(at);
        if (!graphemes.isAtBoundary())
            continue;
        graphemes.setPosition(at + part.size());
        if (graphemes.isAtBoundary())
            return true;
    }
    return false;
}

} // namespace

QByteArray upperCase(QByteArray text, TextEncoding encoding)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i, encoding);
        char& byte = text[i];
        if (length == 1 && byte >= 'a' && byte <= 'z')
            byte = char(byte - 0x20);
        i += length;
    }
    return text;
}

int bytePosition(const QByteArray& part, const QByteArray& whole, TextEncoding encoding)
{
    if (part.isEmpty() || whole.isEmpty())
        return 0;
    const QList<bool> starts = characterStarts(whole, encoding);
    for (qsizetype at = whole.indexOf(part); at >= 0; at = whole.indexOf(part, at + 1)) {
        if (starts[at] && starts[at + part.size()])
            return int(at) + 1;
    }
    return 0;
}

bool isRightAnswer(int quizMode, const QByteArray& answer, const QByteArray& expected,
                   TextEncoding encoding)
{
    // A pair whose Japanese side is empty could never be answered by any piece of it.
    if (expected.isEmpty())
        return answer.isEmpty();
    if (encoding == TextEncoding::shiftJis) {
        const QByteArray typed = upperCase(wordcompare::comparableShiftJis(answer), encoding);
        const QByteArray model = upperCase(wordcompare::comparableShiftJis(expected), encoding);
        if (quizMode == 1)
            return typed == model;
        return bytePosition(typed, model, encoding) > 0;
    }
    const QString typed = wordcompare::comparableText(utf8::toUnicode(answer), encoding);
    const QString model = wordcompare::comparableText(utf8::toUnicode(expected), encoding);
    if (quizMode == 1)
        return typed == model;
    return !typed.isEmpty() && isPieceOf(typed, model);
}

void deal(int wordCount, const WordArray& english, const WordArray& japanese, FlagArray& dealt,
          WordArray& deckEnglish, WordArray& deckJapanese, QuizRandom& random)
{
    for (int k = 1; k <= wordCount; ++k)
        dealt[k] = 0;
    int j = 1;
    while (j <= wordCount) {
        const int r = random.draw(wordCount) + 1;
        if (dealt[r] == 1)
            continue;
        dealt[r] = 1;
        deckJapanese[j] = japanese[r];
        deckEnglish[j] = english[r];
        ++j;
    }
}

QString changeExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        return path.left(dot) + extension;
    return path + extension;
}

QString counterText(int index, int count)
{
    return QStringLiteral("(%1/%2)").arg(index).arg(count);
}

QString missCaption(int quizMode, int missCount)
{
    if (quizMode == 1)
        return QStringLiteral("(ミスタイプ数 = %1)").arg(missCount);
    return QStringLiteral("(ちょっと怪しい = %1)").arg(missCount);
}

QString verdict(int missCount)
{
    if (missCount == 0)
        return QStringLiteral("全問正解です。やったね！新しい問題へGo! ");
    if (missCount <= 3)
        return QStringLiteral("ミスはほんの少し、ゴールはすぐそこですよ");
    if (missCount <= 9)
        return QStringLiteral("あと一歩ですね。もう少しがんばりましょう");
    if (missCount <= 40)
        return QStringLiteral("ミスが多いのでもう少し練習しましょう ");
    return {};
}

QString reviewVerdict(int missCount, int questions)
{
    if (missCount == 0)
        return verdict(0);
    const qint64 tenfold = 10 * qint64(missCount);
    if (tenfold <= questions)
        return verdict(1);
    if (tenfold <= 3 * qint64(questions))
        return verdict(4);
    return verdict(10);
}

QString scoreNotRecordedText(const QString& scoreFileName, const QString& failureText)
{
    // The failure alone reads as if the word list had failed.
    return QStringLiteral("成績ファイル %1 に記録できませんでした: %2")
        .arg(QDir::toNativeSeparators(scoreFileName), failureText);
}

} // namespace quiz
