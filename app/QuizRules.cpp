#include "app/QuizRules.h"

#include "app/QuizRandom.h"
#include "text/TextFile.h"

namespace quiz {

QByteArray upperCase(QByteArray text)
{
    for (char& byte : text) {
        if (byte >= 'a' && byte <= 'z')
            byte = char(byte - 0x20);
    }
    return text;
}

int bytePosition(const QByteArray& part, const QByteArray& whole)
{
    if (part.isEmpty() || whole.isEmpty())
        return 0;
    return int(whole.indexOf(part)) + 1;
}

bool isRightAnswer(int quizMode, const QByteArray& answer, const QByteArray& expected)
{
    const QByteArray typed = upperCase(answer);
    const QByteArray model = upperCase(expected);
    if (quizMode == 1)
        return typed == model;
    // A pair whose Japanese side is empty could never be answered by any piece of it.
    if (model.isEmpty())
        return typed.isEmpty();
    return bytePosition(typed, model) > 0;
}

DetectedFormat openWordList(TextFile& file)
{
    file.reset();
    const DetectedFormat format = file.detectFormat();
    file.setLineBreaks(LineBreaks::any);
    return format;
}

ReadResult readWordPairs(TextFile& file, QByteArray& lineBuffer, WordArray& english,
                         WordArray& japanese)
{
    int n = 1;
    while (!file.eof()) {
        lineBuffer = file.readLine();
        const QByteArray englishLine = lineBuffer;
        lineBuffer = file.readLine();
        // Blank lines, above all the one most files end with, would make a question with
        // nothing to ask and nothing to answer.
        if (englishLine.isEmpty() && lineBuffer.isEmpty())
            continue;
        if (n > WordArray::last)
            return {n - 1, true};
        english[n] = englishLine;
        japanese[n] = lineBuffer;
        ++n;
    }
    return {n - 1, false};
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

} // namespace quiz
