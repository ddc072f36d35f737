#include "record/ScoreLines.h"

#include "text/IoFailure.h"
#include "text/TextCodec.h"
#include "text/TextFile.h"
#include "text/WriteFormat.h"

#include <QRegularExpression>

namespace scorelines {

namespace {

const QRegularExpression& scorePattern()
{
    // Nine digits keep every count far from overflowing the share's sum.
    static const QRegularExpression pattern(
        QStringLiteral("^(.*?)(%1|%2|%3)([0-9]{1,9})/([0-9]{1,9})[ \\t]*(◎)?[ \\t]*$")
            .arg(QRegularExpression::escape(modeTag(0)), QRegularExpression::escape(modeTag(1)),
                 QRegularExpression::escape(modeTag(2))));
    return pattern;
}

// A two-digit year comes from a program of the late 1990s or later: 80..99 are 19xx, the rest
// 20xx. Qt would put them all in the 1900s.
QDate withCentury(QDate date)
{
    return date.isValid() && date.year() < 1980 ? date.addYears(100) : date;
}

bool hasTwoDigitYear(const QString& format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

std::optional<QDate> readDateUncached(const QString& text, const QLocale& locale)
{
    // One-letter month and day fields take a leading zero too.
    static const QString numericFormats[] = {QStringLiteral("yyyy/M/d"), QStringLiteral("yy/M/d"),
                                             QStringLiteral("yyyy-M-d")};
    for (const QString& format : numericFormats) {
        QDate date = QDate::fromString(text, format);
        if (hasTwoDigitYear(format))
            date = withCentury(date);
        if (date.isValid())
            return date;
    }
    const QString localeFormat = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text, localeFormat);
    if (hasTwoDigitYear(localeFormat))
        date = withCentury(date);
    if (date.isValid())
        return date;
    return std::nullopt;
}

// A score file holds many drills of a day one after another, and reading a date is slow: the
// last text read is remembered.
std::optional<QDate> readDate(const QString& text, const QLocale& locale)
{
    thread_local QString lastText;
    thread_local QLocale lastLocale;
    thread_local std::optional<QDate> lastDate;
    if (text != lastText || locale != lastLocale || lastText.isNull()) {
        lastDate = readDateUncached(text, locale);
        lastText = text;
        lastLocale = locale;
    }
    return lastDate;
}

} // namespace

QString modeTag(int quizMode)
{
    if (quizMode == 2)
        return QStringLiteral("聞取 = ");
    return quizMode == 1 ? QStringLiteral("和英 = ") : QStringLiteral("英和 = ");
}

QByteArray formatLine(const QLocale& locale, QDate date, int quizMode, int misses, int questions,
                      TextEncoding encoding)
{
    // A locale whose date uses characters the file's encoding lacks must still give a readable
    // date.
    const QByteArray dateBytes =
        textcodec::fromUnicode(locale.toString(date, QLocale::ShortFormat), encoding)
            .value_or(date.toString(Qt::ISODate).toLatin1());
    QString rest =
        modeTag(quizMode) + QString::number(misses) + QLatin1Char('/') + QString::number(questions);
    if (misses == 0)
        rest += QStringLiteral("  ◎");
    return dateBytes + *textcodec::fromUnicode(rest, encoding);
}

void addLine(TextFile& file, const QString& path, const TextFormat& wordList,
             const std::function<QByteArray(TextEncoding)>& makeLine)
{
    file.assign(path);
    TextFormat format;
    QByteArray start;
    if (textFileExists(path)) {
        file.append();
        const DetectedFormat existing = file.detectFormat();
        format = writtenFormat(WrittenFile::scoreLine, wordList, &existing);
    } else {
        file.rewrite();
        format = writtenFormat(WrittenFile::scoreLine, wordList);
        start = fileStart(format);
    }
    file.setLineEnd(format.lineEnd);
    file.setWrittenLineEnd(lineEndBytes(format));
    file.writeLine(start + makeLine(format.encoding));
    file.close();
}

std::optional<ScoreLine> parseLine(const QString& line, const QLocale& locale)
{
    const QRegularExpressionMatch match = scorePattern().match(line);
    if (!match.hasMatch())
        return std::nullopt;
    ScoreLine score;
    score.text = line;
    const QString tag = match.captured(2);
    score.direction = tag == modeTag(0)   ? Direction::englishToJapanese
                      : tag == modeTag(1) ? Direction::japaneseToEnglish
                                          : Direction::listening;
    score.misses = match.captured(3).toLongLong();
    score.questions = match.captured(4).toLongLong();
    // A drill ends only after a right answer to each question: none asked is no drill.
    if (score.questions == 0)
        return std::nullopt;
    score.perfect = match.hasCaptured(5);
    score.date = readDate(match.captured(1).trimmed(), locale);
    return score;
}

ScoreHistory readScoreFile(const QString& path, const QLocale& locale)
{
    ScoreHistory history;
    TextFile file;
    try {
        file.assign(path);
        file.reset();
        const TextEncoding encoding = file.detectFormat().encoding;
        file.setLineBreaks(LineBreaks::any);
        file.setStopsAtEndOfFileByte(false);
        const auto take = [&](const QString& line) {
            if (auto score = parseLine(line, locale))
                history.scores.push_back(std::move(*score));
            else
                ++history.otherLines;
        };
        if (textcodec::isWide(encoding)) {
            // A UTF-16 line end is two bytes a byte reader cannot split on.
            QString text = textcodec::toUnicode(file.readAll(), encoding);
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QStringList lines = text.split(QLatin1Char('\n'));
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            for (const QString& line : std::as_const(lines))
                take(line);
        }
        while (!file.eof())
            take(textcodec::toUnicode(file.readLine(), encoding));
        file.close();
    } catch (const Failure& failure) {
        history.failure = failure.text();
    }
    return history;
}

} // namespace scorelines
