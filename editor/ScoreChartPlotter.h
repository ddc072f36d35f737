// The chart module's interface. The module draws with Qt Charts and is loaded when the first chart
// is shown, so a start of the program that shows none never loads the chart libraries.
#pragma once

#include "editor/ScorePicture.h"

#include <QtPlugin>

class QWidget;

class ScoreChartPlotter
{
public:
    virtual ~ScoreChartPlotter() = default;
    // A new chart widget that draws the picture, owned by parent.
    virtual QWidget* createPlot(const ScorePicture& picture, QWidget* parent) const = 0;
};

#define ScoreChartPlotter_iid "invalid.lexiwren.ScoreChartPlotter/1"
Q_DECLARE_INTERFACE(ScoreChartPlotter, ScoreChartPlotter_iid)
