// What the score chart shows, worked out from a score file's lines: the points of each series, the
// horizontal axis and the summary line. The chart module draws it as it is given; this header is
// all that module shares with the program, so it holds data and nothing that needs linking.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace scorelines {
struct ScoreHistory;
}

struct PlotPoint
{
    // Milliseconds since the epoch on a date axis, the drill's number otherwise.
    double x = 0;
    // Share of right attempts, in percent.
    double share = 0;
    // The lowest and highest share of the drills the point stands for; the share itself for a
    // single drill.
    double low = 0;
    double high = 0;
    bool perfect = false;
    // Shown while the pointer rests on the point.
    QString tip;
};

struct PlotSeries
{
    QString name;
    QColor color;
    QList<PlotPoint> points;
    // Drills of only the due pairs, drawn apart from the whole list's line.
    bool review = false;
};

struct AxisLabel
{
    double x = 0;
    QString text;
};

struct ScorePicture
{
    enum class Axis { dates, drillNumbers };

    // The whole-list drills of each direction: 英和, then 和英, then 聞取 where the file holds a
    // drill by ear; then, when the file has review drills, their series in the same order.
    QList<PlotSeries> series;
    Axis axis = Axis::drillNumbers;
    QString axisTitle;
    double xFirst = 0.5;
    double xLast = 1.5;
    // In increasing order, as few as fit side by side.
    QList<AxisLabel> xLabels;
    // Said across a chart without points; empty when there are points.
    QString emptyText;
    // Empty when every point is one drill; else what a point stands for ("日ごと", "週ごと",
    // "月ごと", "年ごと", or "10 回ごと" on the drills' numbers), and each point is that
    // period's share with the range of its drills.
    QString grouping;
};

namespace scorepicture {

// The series' colours, far apart for every kind of colour vision: blue and orange.
inline const QColor englishToJapaneseColor{0x1f, 0x6f, 0xc4};
inline const QColor japaneseToEnglishColor{0xe0, 0x6c, 0x00};
// The drill by ear: a bluish green, apart from both and from the perfect mark's yellow.
inline const QColor listeningColor{0x00, 0x9e, 0x73};
// The mark that sets perfect drills apart.
inline const QColor perfectColor{0xf2, 0xc0, 0x00};
inline const QString perfectName = QStringLiteral("◎ 全問正解");
// Put after the direction's name to name its series of review drills.
inline const QString reviewName = QStringLiteral(" 復習");

// More drills than this cannot be told apart across the chart's width: they are drawn grouped.
constexpr int mostApart = 120;

// Dates along the axis when every score line's date reads, each drill at its own date whatever
// the lines' order; the drills' numbers in file order otherwise. Drills of one day stand side by
// side within that day, in file order. Review drills (drills of only the due pairs) are series of
// their own, so that a review of the hard words never reads as a dip of the whole list. With more
// than mostApart drills, each direction's drills are grouped per day, week (from Monday), month
// or year on dates, the shortest that gives no more than mostApart periods, or per 2, 5, 10, 20...
// drills on numbers; a group's point is its share of right attempts over all its drills, with the
// lowest and highest drill's share, marked perfect when one of its drills was, and its tip names
// the period and its exact lines.
ScorePicture picture(const scorelines::ScoreHistory& history);

// One line: per direction the whole-list drills (聞取 only where the file holds a drill by ear),
// the perfect ones and the first and last share, and the review drills apart; the lines that are
// no score line; or why nothing could be shown.
QString summaryLine(const scorelines::ScoreHistory& history);

} // namespace scorepicture
