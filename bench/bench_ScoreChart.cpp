// How long the score chart takes to appear for a long score file: 40,000 lines, about ten drills
// a day for ten years, in Shift-JIS with CR LF as the drill writes them. Timed from the request to
// the end of the chart window's first full paint: reading the file, working out the picture,
// building the chart and drawing it. The first chart also loads the chart module; later ones show
// what a chart costs once it is loaded. The target is half a second for the first. It needs a
// display: run it under X, or with QT_QPA_PLATFORM=offscreen.
#include "BenchSupport.h"
#include "editor/ScoreChart.h"
#include "editor/ScorePicture.h"
#include "record/ScoreLines.h"
#include "text/SjisText.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

QByteArray scoreFile(int lines)
{
    const QDate first(2017, 1, 1);
    const int days = 3652;
    QByteArray bytes;
    bytes.reserve(qsizetype(lines) * 26);
    for (int i = 0; i < lines; ++i) {
        const QDate day = first.addDays(qint64(i) * days / lines);
        const int misses = (i * 7) % 5;
        const QString line = day.toString(QStringLiteral("yyyy/MM/dd")) +
                             (i % 2 ? QStringLiteral("和英 = ") : QStringLiteral("英和 = ")) +
                             QStringLiteral("%1/20").arg(misses) +
                             (misses == 0 ? QStringLiteral("  ◎") : QString());
        bytes += *sjis::fromUnicode(line) + "\r\n";
    }
    return bytes;
}

double showChartMs(QWidget& editor, const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    auto* chart = new ScoreChart(&editor);
    chart->showFile(path, false);
    QCoreApplication::processEvents();
    chart->repaint();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    chart->close();
    delete chart;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int lines = 40000;
    const QString path = dir.filePath(QStringLiteral("words.scr"));
    if (!bench::writeFixture(path, scoreFile(lines))) {
        std::fprintf(stderr, "cannot write the score file\n");
        return 1;
    }
    QWidget editor;
    editor.resize(478, 473);
    editor.show();
    QCoreApplication::processEvents();

    const double first = showChartMs(editor, path);
    std::vector<double> later;
    for (int i = 0; i < 5; ++i)
        later.push_back(showChartMs(editor, path));

    // The parts that do not depend on the chart module.
    std::vector<double> reading, picturing;
    qsizetype points = 0;
    QString grouping;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        const auto history = scorelines::readScoreFile(path, QLocale::system());
        reading.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const ScorePicture picture = scorepicture::picture(history);
        picturing.push_back(double(clock.nsecsElapsed()) / 1e6);
        points = 0;
        for (const PlotSeries& series : picture.series)
            points += series.points.size();
        grouping = picture.grouping;
    }
    std::printf("score chart of %d lines (%s, %lld points drawn)\n", lines,
                qPrintable(grouping.isEmpty() ? QStringLiteral("each drill") : grouping),
                static_cast<long long>(points));
    std::printf("  first chart, module loaded on the way: %8.1f ms (target 500 ms)\n", first);
    std::printf("  later charts, median of 5:             %8.1f ms\n", bench::median(later));
    std::printf("  of which reading the file, median:     %8.1f ms\n", bench::median(reading));
    std::printf("  of which working out the picture:      %8.1f ms\n", bench::median(picturing));
    return 0;
}
