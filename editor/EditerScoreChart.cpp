// The score view's chart beside the editor.
#include "editor/Editer.h"

#include "editor/ScoreChart.h"

void TFormEdit::GraphMenuClick(QObject*)
{
    if (ScoreViewMode == 1)
        showScoreChart(true);
}

void TFormEdit::showScoreChart(bool activate)
{
    if (!scoreChart)
        scoreChart = new ScoreChart(this);
    scoreChart->showFile(EditFileName, activate);
}
