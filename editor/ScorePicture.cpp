#include "editor/ScorePicture.h"

#include "record/ScoreLines.h"

#include <QDateTime>
#include <QHash>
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
    switch (direction) {
    case Direction::japaneseToEnglish:
        return QStringLiteral("和英");
    case Direction::listening:
        return QStringLiteral("聞取");
    case Direction::englishToJapanese:
        break;
    }
    return QStringLiteral("英和");
}

// 英和 and 和英 always, as the chart has shown them since its start; 聞取 only in a file that
// holds a drill by ear, so the chart of a list never drilled by ear looks as it did.
QList<Direction> shownDirections(const ScoreHistory& history)
{
    QList<Direction> shown{Direction::englishToJapanese, Direction::japaneseToEnglish};
    if (std::any_of(history.scores.begin(), history.scores.end(),
                    [](const ScoreLine& s) { return s.direction == Direction::listening; }))
        shown << Direction::listening;
    return shown;
}

bool hasReviews(const ScoreHistory& history)
{
    return std::any_of(history.scores.begin(), history.scores.end(),
                       [](const ScoreLine& score) { return score.review; });
}

// The series of a picture: the whole-list drills of each direction shown, then, when the file
// has review drills, the reviews of each in the same order.
struct SeriesLayout
{
    explicit SeriesLayout(const ScoreHistory& history)
        : directions(shownDirections(history)), reviews(hasReviews(history))
    {
    }

    int indexOf(const ScoreLine& score) const
    {
        return int(directions.indexOf(score.direction)) +
               (score.review ? int(directions.size()) : 0);
    }
    Direction directionOf(qsizetype series) const
    {
        return directions[series % directions.size()];
    }

    QList<PlotSeries> emptySeries() const
    {
        QList<PlotSeries> series;
        for (const Direction direction : directions)
            series << PlotSeries{directionName(direction), colorOf(direction), {}};
        if (reviews) {
            for (const Direction direction : directions)
                series << PlotSeries{directionName(direction) + reviewName,
                                     colorOf(direction).lighter(140),
                                     {},
                                     true};
        }
        return series;
    }

    static QColor colorOf(Direction direction)
    {
        return direction == Direction::englishToJapanese   ? englishToJapaneseColor
               : direction == Direction::japaneseToEnglish ? japaneseToEnglishColor
                                                           : listeningColor;
    }

    QList<Direction> directions;
    bool reviews;
};

// A date axis needs every date to read; a line dated before the one above it (a clock set
// wrong, files joined) still stands at its own date.
bool datesRead(const ScoreHistory& history)
{
    return !history.scores.empty() &&
           std::all_of(history.scores.begin(), history.scores.end(),
                       [](const ScoreLine& score) { return score.date.has_value(); });
}

std::pair<QDate, QDate> dateRange(const ScoreHistory& history)
{
    const auto [first, last] = std::minmax_element(
        history.scores.begin(), history.scores.end(),
        [](const ScoreLine& a, const ScoreLine& b) { return *a.date < *b.date; });
    return {*first->date, *last->date};
}

// The points of each series from left to right, so that its line runs along the axis.
void sortAlongAxis(ScorePicture& picture)
{
    for (PlotSeries& series : picture.series)
        std::stable_sort(series.points.begin(), series.points.end(),
                         [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
}

double startOf(QDate date)
{
    return double(date.startOfDay().toMSecsSinceEpoch());
}

// Each drill of a day gets its own place within the day, in file order, so none hides another.
QList<double> datePositions(const ScoreHistory& history)
{
    QHash<QDate, int> drillsOfDay;
    for (const ScoreLine& score : history.scores)
        ++drillsOfDay[*score.date];
    QHash<QDate, int> placed;
    QList<double> positions;
    for (const ScoreLine& score : history.scores) {
        const QDate day = *score.date;
        const double start = startOf(day);
        const double length = startOf(day.addDays(1)) - start;
        positions << start + length * double(++placed[day]) / double(drillsOfDay.value(day) + 1);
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

// The drills a point stands for, within one direction.
struct Group
{
    double x = 0;
    QString period;
    std::vector<const ScoreLine*> drills;
};

// Periods of a date, as the axis groups them: the first day of each and its name.
struct Period
{
    QString name;
    QDate (*start)(QDate);
    QDate (*next)(QDate);
    QString (*label)(QDate);
};

const Period periods[] = {
    {QStringLiteral("日ごと"), [](QDate d) { return d; }, [](QDate d) { return d.addDays(1); },
     [](QDate d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }},
    {QStringLiteral("週ごと"), [](QDate d) { return d.addDays(1 - d.dayOfWeek()); },
     [](QDate d) { return d.addDays(7); },
     [](QDate d) {
         return d.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" からの週");
     }},
    {QStringLiteral("月ごと"), [](QDate d) { return QDate(d.year(), d.month(), 1); },
     [](QDate d) { return d.addMonths(1); },
     [](QDate d) { return d.toString(QStringLiteral("yyyy/MM")); }},
    {QStringLiteral("年ごと"), [](QDate d) { return QDate(d.year(), 1, 1); },
     [](QDate d) { return d.addYears(1); },
     [](QDate d) { return d.toString(QStringLiteral("yyyy")) + QStringLiteral(" 年"); }},
};

qint64 periodCount(const Period& period, QDate first, QDate last)
{
    qint64 count = 0;
    for (QDate d = period.start(first); d <= last && count <= mostApart; d = period.next(d))
        ++count;
    return count;
}

// A tip names the period, the drills' share and range, and their lines; a period of many drills
// names its first lines and how many more there are.
QString groupTip(const Group& group, Direction direction)
{
    constexpr std::size_t mostLines = 10;
    qint64 questions = 0, misses = 0;
    double low = 100, high = 0;
    for (const ScoreLine* s : group.drills) {
        questions += s->questions;
        misses += s->misses;
        low = std::min(low, s->share());
        high = std::max(high, s->share());
    }
    QStringList lines{QStringLiteral("%1　%2 %3 回　正解率 %4%（%5% 〜 %6%）")
                          .arg(group.period, directionName(direction))
                          .arg(group.drills.size())
                          .arg(std::lround(100.0 * double(questions) / double(questions + misses)))
                          .arg(std::lround(low))
                          .arg(std::lround(high))};
    for (std::size_t i = 0; i < group.drills.size() && i < mostLines; ++i)
        lines << group.drills[i]->text;
    if (group.drills.size() > mostLines)
        lines << QStringLiteral("ほか %1 行").arg(group.drills.size() - mostLines);
    return lines.join(QLatin1Char('\n'));
}

PlotPoint groupPoint(const Group& group, Direction direction)
{
    qint64 questions = 0, misses = 0;
    PlotPoint point;
    point.x = group.x;
    point.low = 100;
    for (const ScoreLine* s : group.drills) {
        questions += s->questions;
        misses += s->misses;
        point.low = std::min(point.low, s->share());
        point.high = std::max(point.high, s->share());
        point.perfect = point.perfect || s->perfect;
    }
    point.share = 100.0 * double(questions) / double(questions + misses);
    point.tip = groupTip(group, direction);
    return point;
}

ScorePicture groupedPicture(const ScoreHistory& history)
{
    ScorePicture result;
    const SeriesLayout layout(history);
    result.series = layout.emptySeries();
    // Each series' groups, one per period, found by the period's place.
    std::vector<std::vector<Group>> groups(std::size_t(result.series.size()));
    std::vector<QHash<double, std::size_t>> groupAt(std::size_t(result.series.size()));
    const auto add = [&](const ScoreLine& score, double x, const QString& period) {
        const auto s = std::size_t(layout.indexOf(score));
        auto found = groupAt[s].constFind(x);
        if (found == groupAt[s].cend()) {
            found = groupAt[s].insert(x, groups[s].size());
            groups[s].push_back(Group{x, period, {}});
        }
        groups[s][*found].drills.push_back(&score);
    };
    if (datesRead(history)) {
        const auto [first, last] = dateRange(history);
        const Period* period = &periods[std::size(periods) - 1];
        for (const Period& each : periods) {
            if (periodCount(each, first, last) <= mostApart) {
                period = &each;
                break;
            }
        }
        // A period's place and name are worked out once for a run of its drills, a day's start
        // in local time being slow to find.
        QDate current;
        double x = 0;
        QString name;
        for (const ScoreLine& score : history.scores) {
            const QDate start = period->start(*score.date);
            if (start != current) {
                current = start;
                x = (startOf(start) + startOf(period->next(start))) / 2;
                name = period->label(start);
            }
            add(score, x, name);
        }
        result.axis = ScorePicture::Axis::dates;
        result.axisTitle = QStringLiteral("日付（%1）").arg(period->name);
        result.grouping = period->name;
        result.xFirst = startOf(period->start(first));
        result.xLast = startOf(period->next(period->start(last)));
        result.xLabels = dateLabels(first, last);
    } else {
        const auto count = qint64(history.scores.size());
        qint64 size = 1;
        for (qint64 scale = 1; (count + size - 1) / size > mostApart; scale *= 10) {
            for (qint64 factor : {2, 5, 10}) {
                size = factor * scale;
                if ((count + size - 1) / size <= mostApart)
                    break;
            }
        }
        for (qint64 i = 0; i < count; ++i) {
            const qint64 from = i / size * size + 1;
            const qint64 to = std::min(from + size - 1, count);
            add(history.scores[std::size_t(i)], double(from + to) / 2,
                QStringLiteral("%1〜%2 回目").arg(from).arg(to));
        }
        result.axis = ScorePicture::Axis::drillNumbers;
        result.grouping = QStringLiteral("%1 回ごと").arg(size);
        result.axisTitle = QStringLiteral("回目（%1）").arg(result.grouping);
        result.xFirst = 0.5;
        result.xLast = double(count) + 0.5;
        result.xLabels = numberLabels(count);
    }
    for (qsizetype s = 0; s < result.series.size(); ++s)
        for (const Group& group : groups[std::size_t(s)])
            result.series[s].points << groupPoint(group, layout.directionOf(s));
    sortAlongAxis(result);
    return result;
}

} // namespace

ScorePicture picture(const ScoreHistory& history)
{
    if (history.scores.size() > std::size_t(mostApart))
        return groupedPicture(history);
    ScorePicture result;
    const SeriesLayout layout(history);
    result.series = layout.emptySeries();
    const bool onDates = datesRead(history);
    const QList<double> positions = onDates ? datePositions(history) : QList<double>();
    for (std::size_t i = 0; i < history.scores.size(); ++i) {
        const ScoreLine& score = history.scores[i];
        const double x = onDates ? positions[qsizetype(i)] : double(i + 1);
        result.series[layout.indexOf(score)].points
            << PlotPoint{x,
                         score.share(),
                         score.share(),
                         score.share(),
                         score.perfect,
                         score.text + QStringLiteral("\n正解率 ") + percentText(score)};
    }
    sortAlongAxis(result);
    if (onDates) {
        const auto [first, last] = dateRange(history);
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
        for (Direction direction : shownDirections(history)) {
            // A review asks only the pairs that were due: its share says nothing of the list.
            std::vector<const ScoreLine*> drills;
            qsizetype reviews = 0;
            for (const ScoreLine& score : history.scores) {
                if (score.direction != direction)
                    continue;
                if (score.review)
                    ++reviews;
                else
                    drills.push_back(&score);
            }
            QString part =
                QStringLiteral("%1 %2 回").arg(directionName(direction)).arg(drills.size());
            if (!drills.empty()) {
                const auto perfect = std::count_if(drills.begin(), drills.end(),
                                                   [](const ScoreLine* s) { return s->perfect; });
                part += QStringLiteral("（◎ %1 回）最初 %2 → 最後 %3")
                            .arg(perfect)
                            .arg(percentText(*drills.front()), percentText(*drills.back()));
            }
            if (reviews > 0)
                part += QStringLiteral("、復習 %1 回").arg(reviews);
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
