// The chart module: draws a score picture with Qt Charts. Built as a plug-in of its own so that
// Qt Charts and the OpenGL libraries it brings are loaded only when a chart is first shown.
#include "editor/ScoreChartPlotter.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QObject>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

namespace {

// How near the pointer must come to a point to show its line.
constexpr double hoverReach = 10;

class ScorePlotView : public QChartView
{
public:
    ScorePlotView(const ScorePicture& picture, QWidget* parent)
        : QChartView(parent), picture(picture)
    {
        setObjectName(QStringLiteral("ScorePlot"));
        setRenderHint(QPainter::Antialiasing);
        setMinimumSize(360, 240);
        viewport()->setMouseTracking(true);
        auto* chart = new QChart;
        chart->legend()->setAlignment(Qt::AlignBottom);
        chart->setTitle(picture.emptyText);
        addAxes(*chart);
        for (const PlotSeries& series : picture.series)
            addLine(*chart, series);
        addPerfectMarks(*chart);
        setChart(chart);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QChartView::mouseMoveEvent(event);
        const QString tip = tipNear(event->position());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPosition().toPoint(), tip, this);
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
        xAxis->setTitleText(picture.axisTitle);
        chart.addAxis(xAxis, Qt::AlignBottom);

        yAxis = new QValueAxis;
        yAxis->setRange(0, 100);
        yAxis->setTickCount(6);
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
        line->setPen(QPen(plot.color, 2.5));
        line->setPointsVisible(true);
        line->setMarkerSize(7);
        for (const PlotPoint& point : plot.points)
            line->append(point.x, point.share);
        attach(chart, line);
        lines << line;
    }

    // Perfect drills of both directions under one mark, drawn over the lines.
    void addPerfectMarks(QChart& chart)
    {
        auto* marks = new QScatterSeries;
        marks->setName(scorepicture::perfectName);
        marks->setMarkerShape(QScatterSeries::MarkerShapeStar);
        marks->setMarkerSize(17);
        marks->setColor(scorepicture::perfectColor);
        marks->setBorderColor(scorepicture::perfectColor.darker(160));
        for (const PlotSeries& plot : picture.series)
            for (const PlotPoint& point : plot.points)
                if (point.perfect)
                    marks->append(point.x, point.share);
        attach(chart, marks);
    }

    QString tipNear(QPointF position) const
    {
        QString tip;
        double nearest = hoverReach;
        for (qsizetype s = 0; s < lines.size(); ++s) {
            for (const PlotPoint& point : picture.series[s].points) {
                const QPointF at = mapFromScene(chart()->mapToScene(
                    chart()->mapToPosition(QPointF(point.x, point.share), lines[s])));
                const double distance = QLineF(at, position).length();
                if (distance <= nearest) {
                    nearest = distance;
                    tip = point.tip;
                }
            }
        }
        return tip;
    }

    const ScorePicture picture;
    QCategoryAxis* xAxis = nullptr;
    QValueAxis* yAxis = nullptr;
    QList<QLineSeries*> lines;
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
