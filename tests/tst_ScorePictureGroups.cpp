// A score file of more drills than the chart can show apart: each direction's drills drawn per
// day, week, month or year (or per so many drills when the dates do not read), each group with
// its share, its range and its exact lines in the tip; the chart window draws the ranges and no
// more points than can be told apart.
#include "editor/ScoreChart.h"
#include "editor/ScorePicture.h"
#include "record/ReviewDrills.h"
#include "record/ScoreLines.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QtTest>

using scorelines::Direction;
using scorelines::ScoreHistory;
using scorelines::ScoreLine;

namespace {

ScoreLine drill(std::optional<QDate> date, Direction direction, int misses, int questions)
{
    ScoreLine line;
    line.date = date;
    line.direction = direction;
    line.misses = misses;
    line.questions = questions;
    line.perfect = misses == 0;
    line.text = (date ? date->toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("某日")) +
                (direction == Direction::englishToJapanese ? QStringLiteral("英和 = ")
                                                           : QStringLiteral("和英 = ")) +
                QStringLiteral("%1/%2").arg(misses).arg(questions) +
                (misses == 0 ? QStringLiteral("  ◎") : QString());
    return line;
}

// count drills from the first day on, spread evenly over the days, the directions taking turns.
ScoreHistory spread(int count, QDate first, int days, bool dated = true)
{
    ScoreHistory history;
    for (int i = 0; i < count; ++i) {
        const QDate day = first.addDays(qint64(i) * days / count);
        history.scores.push_back(
            drill(dated ? std::optional(day) : std::nullopt,
                  i % 2 ? Direction::japaneseToEnglish : Direction::englishToJapanese, i % 7, 20));
    }
    return history;
}

} // namespace

class tst_ScorePictureGroups : public QObject
{
    Q_OBJECT
private slots:
    void grouping_data();
    void grouping();
    void groupHasItsShareRangeAndLines();
    void chartOf40000LinesDrawsTheGroups();
    void reviewDrillsAndDatesOutOfOrder_data();
    void reviewDrillsAndDatesOutOfOrder();
};

void tst_ScorePictureGroups::grouping_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("grouping");

    QTest::addRow("120 drills, each its own") << 120 << 30 << true << "";
    QTest::addRow("121 drills in 3 days") << 121 << 3 << true << "日ごと";
    QTest::addRow("300 drills in 120 days") << 300 << 120 << true << "日ごと";
    QTest::addRow("300 drills in a year") << 300 << 365 << true << "週ごと";
    QTest::addRow("40,000 drills in ten years") << 40000 << 3652 << true << "月ごと";
    QTest::addRow("200 drills in fifteen years") << 200 << 5479 << true << "年ごと";
    QTest::addRow("500 drills without dates") << 500 << 1 << false << "5 回ごと";
    QTest::addRow("40,000 drills without dates") << 40000 << 1 << false << "500 回ごと";
}

void tst_ScorePictureGroups::grouping()
{
    QFETCH(int, count);
    QFETCH(int, days);
    QFETCH(bool, dated);
    QFETCH(QString, grouping);

    const ScoreHistory history = spread(count, QDate(2017, 1, 1), days, dated);
    const ScorePicture picture = scorepicture::picture(history);
    QCOMPARE(picture.grouping, grouping);
    QCOMPARE(picture.axis, dated ? ScorePicture::Axis::dates : ScorePicture::Axis::drillNumbers);
    qsizetype points = 0;
    double previous = picture.xFirst;
    for (const PlotSeries& series : picture.series) {
        QVERIFY(series.points.size() <= scorepicture::mostApart);
        points += series.points.size();
        previous = picture.xFirst;
        for (const PlotPoint& point : series.points) {
            QVERIFY(point.x > previous && point.x < picture.xLast);
            QVERIFY(point.low <= point.share && point.share <= point.high);
            // A week is named by its first day, a Monday (the spread begins on a Sunday).
            if (grouping == QStringLiteral("週ごと")) {
                const QDate weekStart = QDate::fromString(point.tip.left(10), QStringLiteral("yyyy/MM/dd"));
                QVERIFY2(weekStart.dayOfWeek() == Qt::Monday, qPrintable(point.tip.left(20)));
            }
            previous = point.x;
        }
    }
    if (grouping.isEmpty())
        QCOMPARE(points, count);
    else
        QVERIFY(points < count);
    // The summary still counts every drill.
    QVERIFY(scorepicture::summaryLine(history).startsWith(
        QStringLiteral("英和 %1 回").arg((count + 1) / 2)));
}

void tst_ScorePictureGroups::groupHasItsShareRangeAndLines()
{
    // 2027-03-01 is a Monday. On it, 60 drills 英和 (one perfect, the rest 2/10) and one 和英;
    // on the 3rd, 60 drills 英和 of 5/20.
    ScoreHistory history;
    const QDate monday(2027, 3, 1);
    for (int i = 0; i < 60; ++i)
        history.scores.push_back(drill(monday, Direction::englishToJapanese, i == 0 ? 0 : 2, 10));
    history.scores.push_back(drill(monday, Direction::japaneseToEnglish, 1, 10));
    for (int i = 0; i < 60; ++i)
        history.scores.push_back(drill(monday.addDays(2), Direction::englishToJapanese, 5, 20));

    const ScorePicture picture = scorepicture::picture(history);
    QCOMPARE(picture.grouping, QStringLiteral("日ごと"));
    QCOMPARE(picture.axisTitle, QStringLiteral("日付（日ごと）"));
    const auto& e2j = picture.series[0].points;
    const auto& j2e = picture.series[1].points;
    QCOMPARE(e2j.size(), 2);
    QCOMPARE(j2e.size(), 1);
    const double day = 24 * 3600 * 1000.0;
    const double start = double(monday.startOfDay().toMSecsSinceEpoch());
    QCOMPARE(e2j[0].x, start + day / 2);
    QCOMPARE(j2e[0].x, start + day / 2);
    QCOMPARE(e2j[1].x, start + 2.5 * day);
    // 600 questions and 118 misses.
    QCOMPARE(e2j[0].share, 100.0 * 600 / 718);
    QCOMPARE(e2j[0].low, 100.0 * 10 / 12);
    QCOMPARE(e2j[0].high, 100.0);
    QVERIFY(e2j[0].perfect);
    QVERIFY(!e2j[1].perfect);
    QCOMPARE(e2j[1].low, e2j[1].high);
    const QStringList tip = e2j[0].tip.split(QLatin1Char('\n'));
    QCOMPARE(tip.value(0), QStringLiteral("2027/03/01　英和 60 回　正解率 84%（83% 〜 100%）"));
    QCOMPARE(tip.value(1), QStringLiteral("2027/03/01英和 = 0/10  ◎"));
    QCOMPARE(tip.value(2), QStringLiteral("2027/03/01英和 = 2/10"));
    QCOMPARE(tip.size(), 12);
    QCOMPARE(tip.back(), QStringLiteral("ほか 50 行"));
    QCOMPARE(j2e[0].tip, QStringLiteral("2027/03/01　和英 1 回　正解率 91%（91% 〜 91%）\n"
                                        "2027/03/01和英 = 1/10"));
}

void tst_ScorePictureGroups::reviewDrillsAndDatesOutOfOrder_data()
{
    QTest::addColumn<int>("rounds"); // each round: a whole-list drill, then two reviews
    QTest::addColumn<QString>("grouping");
    QTest::addRow("a month, each drill apart") << 10 << "";
    QTest::addRow("three months, grouped per day") << 41 << "日ごと";
}

void tst_ScorePictureGroups::reviewDrillsAndDatesOutOfOrder()
{
    QFETCH(int, rounds);
    QFETCH(QString, grouping);

    // Every other day a whole-list drill of 20 words with 2 misses, and the next day two reviews
    // of the 3 due words, all 3 missed; one whole-list line dated back three days, as a clock
    // set wrong writes it.
    ScoreHistory history;
    std::vector<wordhistory::ReviewNote> notes;
    const QDate first(2027, 3, 1);
    for (int round = 0; round < rounds; ++round) {
        const QDate day = first.addDays(2 * round);
        history.scores.push_back(
            drill(round == 3 ? day.addDays(-3) : day, Direction::englishToJapanese, 2, 20));
        for (int r = 0; r < 2; ++r) {
            history.scores.push_back(drill(day.addDays(1), Direction::englishToJapanese, 3, 3));
            notes.push_back({day.addDays(1), wordhistory::Direction::englishToJapanese, 3, 3});
        }
    }
    // A note the file has no line for marks nothing.
    notes.push_back({first, wordhistory::Direction::englishToJapanese, 1, 3});
    reviewdrills::mark(history, notes);

    const ScorePicture picture = scorepicture::picture(history);
    QCOMPARE(picture.grouping, grouping);
    QCOMPARE(picture.axis, ScorePicture::Axis::dates);
    QCOMPARE(picture.xFirst, double(first.startOfDay().toMSecsSinceEpoch()));
    QCOMPARE(picture.series.size(), 4);
    QCOMPARE(picture.series[2].name, QStringLiteral("英和 復習"));
    QVERIFY(picture.series[2].review);
    QVERIFY(picture.series[1].points.isEmpty() && picture.series[3].points.isEmpty());
    // The whole list's line holds its drills alone, left to right: no review dips it.
    const QList<PlotPoint>& whole = picture.series[0].points;
    QCOMPARE(whole.size(), rounds);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        QCOMPARE(whole[i].share, 100.0 * 20 / 22);
        if (i > 0)
            QVERIFY(whole[i].x > whole[i - 1].x);
    }
    const QList<PlotPoint>& reviews = picture.series[2].points;
    // Grouped per day, a day's two reviews are one point.
    QCOMPARE(reviews.size(), grouping.isEmpty() ? 2 * rounds : rounds);
    for (const PlotPoint& point : reviews)
        QCOMPARE(point.share, 50.0);
    QCOMPARE(scorepicture::summaryLine(history),
             QStringLiteral("英和 %1 回（◎ 0 回）最初 91% → 最後 91%、復習 %2 回　和英 0 回")
                 .arg(rounds)
                 .arg(2 * rounds));
}

void tst_ScorePictureGroups::chartOf40000LinesDrawsTheGroups()
{
    // A score file as ten years of drills leave it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.scr"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const ScoreHistory history = spread(40000, QDate(2017, 1, 1), 3652);
        QByteArray bytes;
        for (const ScoreLine& line : history.scores)
            bytes += line.text.toUtf8() + '\n';
        file.write(bytes);
    }
    QWidget editor;
    editor.resize(478, 473);
    editor.show();
    auto* chart = new ScoreChart(&editor);
    chart->showFile(path, false);
    auto* view = qobject_cast<QChartView*>(chart->plot());
    QVERIFY(view);
    int ranges = 0;
    int linePoints = 0;
    int marks = -1;
    for (QAbstractSeries* series : view->chart()->series()) {
        if (qobject_cast<QAreaSeries*>(series))
            ++ranges;
        else if (auto* scatter = qobject_cast<QScatterSeries*>(series))
            marks = int(scatter->count());
        else if (auto* line = qobject_cast<QLineSeries*>(series))
            linePoints += int(line->count());
    }
    QCOMPARE(ranges, 2);
    // 120 months in each direction, and a mark for each month with a perfect drill.
    QCOMPARE(linePoints, 240);
    QVERIFY(marks > 0 && marks <= 240);
    QVERIFY(chart->summary()->text().startsWith(QStringLiteral("英和 20000 回")));
    chart->close();
}

QTEST_MAIN(tst_ScorePictureGroups)
#include "tst_ScorePictureGroups.moc"
