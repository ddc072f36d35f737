#include "app/QuizRules.h"

#include "app/QuizRandom.h"
#include "runtime/SjisText.h"
#include "runtime/TextFile.h"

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
    return bytePosition(typed, model) > 0;
}

ReadResult readWordPairs(TextFile& file, QByteArray& lineBuffer, WordArray& english,
                         WordArray& japanese)
{
    int n = 1;
    while (!file.eof()) {
        if (n > WordArray::last)
            return {n - 1, true};
        lineBuffer = file.readLine();
        english[n] = lineBuffer;
        lineBuffer = file.readLine();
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

QByteArray modeTag(int quizMode)
{
    return sjis::fromUtf8Literal(quizMode == 1 ? "和英 = " : "英和 = ");
}

QByteArray scoreLine(const QLocale& locale, QDate date, int quizMode, int misses, int questions)
{
    // A locale whose date uses characters code page 932 lacks must still give a readable date.
    const QByteArray dateBytes = sjis::fromUnicode(locale.toString(date, QLocale::ShortFormat))
                                     .value_or(date.toString(Qt::ISODate).toLatin1());
    QByteArray line = dateBytes + modeTag(quizMode) + QByteArray::number(misses) + '/' +
                      QByteArray::number(questions);
    if (misses == 0)
        line += sjis::fromUtf8Literal("  ◎");
    return line;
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
