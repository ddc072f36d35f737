// The chart module: draws a score picture with Qt Charts. Built as a plug-in of its own so that
// Qt Charts and the OpenGL libraries it brings are loaded only when a chart is first shown.
#include "editor/ScoreChartPlotter.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QObject>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <optional>

namespace {

// How near the pointer must come to a point to show its line.
constexpr int hoverReach = 10;

class ScorePlotView : public QChartView
{
public:
    ScorePlotView(const ScorePicture& picture, QWidget* parent)
        : QChartView(parent), picture(picture)
    {
        setObjectName(QStringLiteral("ScorePlot"));
        setRenderHint(QPainter::Antialiasing);
        setMinimumSize(360, 240);
        auto* chart = new QChart;
        chart->legend()->setAlignment(Qt::AlignBottom);
        chart->setTitle(picture.emptyText);
        qsizetype points = 0;
        for (const PlotSeries& series : picture.series)
            points += series.points.size();
        // Many drills close together: smaller marks, and past that the lines alone.
        markerSize = points <= 30 ? 8 : points <= 100 ? 5 : 0;
        addAxes(*chart);
        // Grouped drills: the range of each group's drills under its line.
        if (!picture.grouping.isEmpty())
            for (const PlotSeries& series : picture.series)
                addRange(*chart, series);
        for (const PlotSeries& series : picture.series)
            addLine(*chart, series);
        addPerfectMarks(*chart);
        setChart(chart);
    }

protected:
    // Qt asks for a tip where the pointer rests; the scene would answer with none and so hide
    // the point's tip.
    bool viewportEvent(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QChartView::viewportEvent(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const auto near = pointNear(help->pos())) {
            // The tip stays while the pointer stays near the point.
            const QPoint reach{hoverReach, hoverReach};
            QToolTip::showText(help->globalPos(), near->tip, viewport(),
                               QRect(near->at - reach, near->at + reach));
        } else {
            QToolTip::hideText();
        }
        return true;
    }

private:
    void addAxes(QChart& chart)
    {
        xAxis = new QCategoryAxis;
        xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        xAxis->setRange(picture.xFirst, picture.xLast);
        xAxis->setStartValue(picture.xFirst);
        for (const AxisLabel& label : picture.xLabels)
            xAxis->append(label.text, label.x);
        // An axis without labels would draw its title outside the chart.
        if (!picture.xLabels.isEmpty())
            xAxis->setTitleText(picture.axisTitle);
        chart.addAxis(xAxis, Qt::AlignBottom);

        yAxis = new QValueAxis;
        // A little room above 100 % and below 0 %, so that marks there are not cut in half.
        yAxis->setRange(-4, 104);
        yAxis->setTickType(QValueAxis::TicksDynamic);
        yAxis->setTickAnchor(0);
        yAxis->setTickInterval(20);
        yAxis->setLabelFormat(QStringLiteral("%d"));
        yAxis->setTitleText(QStringLiteral("正解率 (%)"));
        chart.addAxis(yAxis, Qt::AlignLeft);
    }

    void attach(QChart& chart, QXYSeries* series)
    {
        chart.addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }

    void addLine(QChart& chart, const PlotSeries& plot)
    {
        auto* line = new QLineSeries;
        line->setName(plot.name);
        // Review drills are marked points joined by a faint dotted line, so that they never read
        // as the whole list's line.
        line->setPen(plot.review ? QPen(plot.color, 1.5, Qt::DotLine) : QPen(plot.color, 2.5));
        line->setPointsVisible(plot.review || markerSize > 0);
        line->setMarkerSize(plot.review ? std::max<qreal>(markerSize, 9) : markerSize);
        for (const PlotPoint& point : plot.points)
            line->append(point.x, point.share);
        attach(chart, line);
        lines << line;
    }

    void addRange(QChart& chart, const PlotSeries& plot)
    {
        auto* high = new QLineSeries;
        auto* low = new QLineSeries;
        for (const PlotPoint& point : plot.points) {
            high->append(point.x, point.high);
            low->append(point.x, point.low);
        }
        auto* range = new QAreaSeries(high, low);
        range->setName(plot.name);
        QColor fill = plot.color;
        fill.setAlpha(60);
        range->setBrush(fill);
        range->setPen(Qt::NoPen);
        chart.addSeries(range);
        range->attachAxis(xAxis);
        range->attachAxis(yAxis);
        // The legend names each direction once, by its line.
        for (QLegendMarker* marker : chart.legend()->markers(range))
            marker->setVisible(false);
    }

    // Perfect drills of both directions under one mark, drawn over the lines.
    void addPerfectMarks(QChart& chart)
    {
        auto* marks = new QScatterSeries;
        marks->setName(scorepicture::perfectName);
        marks->setMarkerShape(QScatterSeries::MarkerShapeStar);
        marks->setMarkerSize(markerSize > 0 ? 17 : 12);
        marks->setColor(scorepicture::perfectColor);
        marks->setBorderColor(scorepicture::perfectColor.darker(160));
        for (const PlotSeries& plot : picture.series)
            for (const PlotPoint& point : plot.points)
                if (point.perfect)
                    marks->append(point.x, point.high);
        attach(chart, marks);
    }

    struct NearPoint
    {
        QString tip;
        QPoint at;
    };

    std::optional<NearPoint> pointNear(QPoint position) const
    {
        std::optional<NearPoint> found;
        double nearest = double(hoverReach);
        for (qsizetype s = 0; s < lines.size(); ++s) {
            for (const PlotPoint& point : picture.series[s].points) {
                const QPoint at = mapFromScene(chart()->mapToScene(
                    chart()->mapToPosition(QPointF(point.x, point.share), lines[s])));
                const double distance = QLineF(at, position).length();
                if (distance <= nearest) {
                    nearest = distance;
                    found = NearPoint{point.tip, at};
                }
            }
        }
        return found;
    }

    const ScorePicture picture;
    QCategoryAxis* xAxis = nullptr;
    QValueAxis* yAxis = nullptr;
    QList<QLineSeries*> lines;
    qreal markerSize = 0;
};

} // namespace

class QtChartsPlotter : public QObject, public ScoreChartPlotter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ScoreChartPlotter_iid)
    Q_INTERFACES(ScoreChartPlotter)
public:
    QWidget* createPlot(const ScorePicture& picture, QWidget* parent) const override
    {
        return new ScorePlotView(picture, parent);
    }
};

#include "ScoreChartPlot.moc"
