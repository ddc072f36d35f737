#include "editor/ScorePicture.h"

#include "text/ScoreLines.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace scorepicture {

namespace {

using scorelines::Direction;
using scorelines::ScoreHistory;
using scorelines::ScoreLine;

// A date label is about as wide as a fifth of the chart the window opens with.
constexpr int mostDateLabels = 5;
constexpr int mostNumberLabels = 10;

const QString dateLabelFormat = QStringLiteral("yyyy/MM/dd");

// Rounded, except that a drill with a miss never reads as 100 %.
QString percentText(const ScoreLine& score)
{
    const int percent = score.misses == 0 ? 100 : std::min(99, int(std::lround(score.share())));
    return QStringLiteral("%1%").arg(percent);
}

QString directionName(Direction direction)
{
    return direction == Direction::englishToJapanese ? QStringLiteral("英和")
                                                     : QStringLiteral("和英");
}

int seriesIndex(Direction direction)
{
    return direction == Direction::englishToJapanese ? 0 : 1;
}

bool datesRead(const ScoreHistory& history)
{
    QDate previous;
    for (const ScoreLine& score : history.scores) {
        if (!score.date || (previous.isValid() && *score.date < previous))
            return false;
        previous = *score.date;
    }
    return !history.scores.empty();
}

double startOf(QDate date)
{
    return double(date.startOfDay().toMSecsSinceEpoch());
}

// Each drill of a day gets its own place within the day, in file order, so none hides another.
QList<double> datePositions(const ScoreHistory& history)
{
    QList<double> positions;
    const auto& scores = history.scores;
    for (std::size_t first = 0; first < scores.size();) {
        std::size_t end = first;
        while (end < scores.size() && *scores[end].date == *scores[first].date)
            ++end;
        const QDate day = *scores[first].date;
        const double start = startOf(day);
        const double length = startOf(day.addDays(1)) - start;
        for (std::size_t i = first; i < end; ++i)
            positions << start + length * double(i - first + 1) / double(end - first + 1);
        first = end;
    }
    return positions;
}

// Labels at midday of evenly spaced days, the first and the last day among them.
QList<AxisLabel> dateLabels(QDate first, QDate last)
{
    const qint64 lastOffset = first.daysTo(last);
    const qint64 step =
        std::max<qint64>(1, (lastOffset + mostDateLabels - 2) / (mostDateLabels - 1));
    QList<qint64> offsets;
    for (qint64 offset = 0; offset <= lastOffset; offset += step)
        offsets << offset;
    // The last day is named; a label too close before it makes way.
    if (offsets.back() != lastOffset) {
        if (2 * (lastOffset - offsets.back()) <= step)
            offsets.removeLast();
        offsets << lastOffset;
    }
    QList<AxisLabel> labels;
    for (qint64 offset : offsets) {
        const QDate day = first.addDays(offset);
        labels << AxisLabel{(startOf(day) + startOf(day.addDays(1))) / 2,
                            day.toString(dateLabelFormat)};
    }
    return labels;
}

// 1, 2, 5, 10, 20, 50...: the smallest such step that keeps the labels few.
QList<AxisLabel> numberLabels(qsizetype count)
{
    qint64 step = 1;
    for (qint64 scale = 1; count / step >= mostNumberLabels; scale *= 10) {
        for (qint64 factor : {1, 2, 5}) {
            step = factor * scale;
            if (count / step < mostNumberLabels)
                break;
        }
    }
    QList<AxisLabel> labels;
    // The first drill is named when the step would leave the start bare.
    if (step >= 5)
        labels << AxisLabel{1, QStringLiteral("1")};
    for (qint64 number = step; number <= count; number += step)
        labels << AxisLabel{double(number), QString::number(number)};
    return labels;
}

} // namespace

ScorePicture picture(const ScoreHistory& history)
{
    ScorePicture result;
    result.series = {
        PlotSeries{directionName(Direction::englishToJapanese), englishToJapaneseColor, {}},
        PlotSeries{directionName(Direction::japaneseToEnglish), japaneseToEnglishColor, {}}};
    const bool onDates = datesRead(history);
    const QList<double> positions = onDates ? datePositions(history) : QList<double>();
    for (std::size_t i = 0; i < history.scores.size(); ++i) {
        const ScoreLine& score = history.scores[i];
        const double x = onDates ? positions[qsizetype(i)] : double(i + 1);
        result.series[seriesIndex(score.direction)].points
            << PlotPoint{x, score.share(), score.perfect,
                         score.text + QStringLiteral("\n正解率 ") + percentText(score)};
    }
    if (onDates) {
        const QDate first = *history.scores.front().date;
        const QDate last = *history.scores.back().date;
        result.axis = ScorePicture::Axis::dates;
        result.axisTitle = QStringLiteral("日付");
        result.xFirst = startOf(first);
        result.xLast = startOf(last.addDays(1));
        result.xLabels = dateLabels(first, last);
    } else {
        const auto count = qsizetype(history.scores.size());
        result.axis = ScorePicture::Axis::drillNumbers;
        result.axisTitle = QStringLiteral("回目");
        result.xFirst = 0.5;
        result.xLast = double(std::max<qsizetype>(count, 1)) + 0.5;
        result.xLabels = numberLabels(count);
    }
    if (!history.failure.isEmpty())
        result.emptyText =
            history.scores.empty() ? QStringLiteral("ファイルを読めません") : QString();
    else if (history.scores.empty())
        result.emptyText = QStringLiteral("成績の行がありません");
    return result;
}

QString summaryLine(const ScoreHistory& history)
{
    QStringList parts;
    if (history.scores.empty()) {
        parts << (history.failure.isEmpty() ? QStringLiteral("成績の行がありません")
                                            : QStringLiteral("ファイルを読めません"));
    } else {
        for (Direction direction : {Direction::englishToJapanese, Direction::japaneseToEnglish}) {
            std::vector<const ScoreLine*> drills;
            for (const ScoreLine& score : history.scores)
                if (score.direction == direction)
                    drills.push_back(&score);
            QString part =
                QStringLiteral("%1 %2 回").arg(directionName(direction)).arg(drills.size());
            if (!drills.empty()) {
                const auto perfect = std::count_if(drills.begin(), drills.end(),
                                                   [](const ScoreLine* s) { return s->perfect; });
                part += QStringLiteral("（◎ %1 回）最初 %2 → 最後 %3")
                            .arg(perfect)
                            .arg(percentText(*drills.front()), percentText(*drills.back()));
            }
            parts << part;
        }
    }
    if (history.otherLines > 0)
        parts << QStringLiteral("成績以外の行 %1 行").arg(history.otherLines);
    if (!history.failure.isEmpty())
        parts << QStringLiteral("読み込みエラー: %1").arg(history.failure);
    return parts.join(QStringLiteral("　"));
}

} // namespace scorepicture
