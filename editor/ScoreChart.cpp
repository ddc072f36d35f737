#include "editor/ScoreChart.h"

#include "desktop/JapaneseFonts.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/HandlerGuard.h"
#include "editor/MemoFile.h"
#include "editor/ScoreChartPlotter.h"
#include "editor/ScorePicture.h"
#include "editor/WeakWordsPanel.h"
#include "record/ReviewDrills.h"
#include "record/ScoreLines.h"
#include "text/IoFailure.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPluginLoader>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Wide enough for the summary of both directions on one line.
constexpr QSize openingSize(680, 460);
// Below this the axis labels and the summary crowd each other out.
constexpr QSize smallestSize(480, 340);

struct LoadedPlotter
{
    const ScoreChartPlotter* plotter = nullptr;
    QString failure;
};

// Loaded once, on the first chart, and kept: Qt keeps a loaded plug-in for the whole run anyway.
const LoadedPlotter& plotterModule()
{
    static const LoadedPlotter loaded = [] {
        QPluginLoader loader(QStringLiteral(LEXIWREN_CHART_PLUGIN));
        LoadedPlotter result;
        result.plotter = qobject_cast<ScoreChartPlotter*>(loader.instance());
        if (!result.plotter)
            result.failure = loader.errorString();
        return result;
    }();
    return loaded;
}

QWidget* makePlot(const ScorePicture& picture, QWidget* parent)
{
    const LoadedPlotter& module = plotterModule();
    if (module.plotter)
        return module.plotter->createPlot(picture, parent);
    auto* notice =
        new QLabel(QStringLiteral("グラフを表示できません（%1）").arg(module.failure), parent);
    notice->setObjectName(QStringLiteral("ScorePlot"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setMinimumSize(360, 240);
    return notice;
}

} // namespace

ScoreChart::ScoreChart(QWidget* editor)
    : QWidget(editor, Qt::Window), editor(editor), chartArea(new QWidget(this)),
      areaLayout(new QVBoxLayout(chartArea)), summaryLabel(new QLabel(chartArea)),
      saveCommand(new QPushButton(QStringLiteral("画像を保存(&S)..."), this)),
      weakWordsPanel(new WeakWordsPanel(this))
{
    setObjectName(QStringLiteral("ScoreChart"));
    setFont(formFont());
    // The score view keeps the keyboard; the chart only stands beside it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // So the points tell their lines while the editor keeps the keyboard.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    chartArea->setObjectName(QStringLiteral("ChartArea"));
    chartArea->setAutoFillBackground(true);
    summaryLabel->setObjectName(QStringLiteral("ScoreSummary"));
    summaryLabel->setWordWrap(true);
    summaryLabel->setTextFormat(Qt::PlainText);
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    areaLayout->addWidget(summaryLabel);

    saveCommand->setObjectName(QStringLiteral("SavePicture"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("CloseChart"));
    connect(saveCommand, &QPushButton::clicked, this,
            [this] { runGuarded([this] { savePicture(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveCommand);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(chartArea, 1);
    layout->addWidget(weakWordsPanel);
    buttons->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(buttons);
    resize(openingSize);
    editor->installEventFilter(this);
}

void ScoreChart::showFile(const QString& path, bool activate)
{
    scorePath = path;
    scorelines::ScoreHistory history = scorelines::readScoreFile(path, QLocale::system());
    reviewdrills::markFromHistoryOf(path, history);
    const QString summary = scorepicture::summaryLine(history);
    delete plotWidget;
    plotWidget = makePlot(scorepicture::picture(history), chartArea);
    plotWidget->setAccessibleName(QStringLiteral("成績グラフ"));
    plotWidget->setAccessibleDescription(summary);
    areaLayout->insertWidget(0, plotWidget, 1);
    summaryLabel->setText(summary);
    setWindowTitle(QStringLiteral("成績グラフ - %1").arg(QFileInfo(path).fileName()));
    weakWordsPanel->showFor(path);
    if (!isVisible()) {
        // The weak words come under the chart, which keeps at least its opening height.
        const int wanted =
            openingSize.height() +
            (weakWordsPanel->isVisibleTo(this) ? weakWordsPanel->sizeHint().height() : 0);
        if (height() < wanted)
            resize(width(), wanted);
        placeBesideEditor();
    }
    show();
    raise();
    // Not every platform leaves a window shown without activation inactive: the editor asks for
    // the keyboard back.
    if (activate)
        activateWindow();
    else
        editor->activateWindow();
}

void ScoreChart::placeBesideEditor()
{
    if (!editor->screen())
        return;
    // A hidden window may have no frame yet; the window manager gives it one like the editor's.
    const QSize frame = editor->frameGeometry().size() - editor->size();
    QSize smallest = smallestSize;
    if (weakWordsPanel->isVisibleTo(this))
        smallest.rheight() += weakWordsPanel->minimumSizeHint().height();
    QList<QRect> screens;
    for (const QScreen* each : QGuiApplication::screens())
        screens << each->availableGeometry();
    // The program's other windows, the main window under the editor above all.
    QList<QRect> keepClear;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != editor && window != this && window->isVisible() &&
            window->windowType() == Qt::Window)
            keepClear << window->frameGeometry();
    }
    // A chart shrunk to fit an earlier place opens at its full size again.
    const QRect place =
        scorechart::placeBeside(editor->frameGeometry(), size().expandedTo(openingSize) + frame,
                                smallest + frame, screens, keepClear);
    resize(place.size() - frame);
    move(place.topLeft());
}

QString ScoreChart::suggestedPictureName() const
{
    const QFileInfo score(scorePath);
    return score.dir().filePath(score.completeBaseName() + QStringLiteral(".png"));
}

void ScoreChart::savePicture()
{
    if (!saveDialog) {
        saveDialog = makeFileDialog(this, "PictureDialog", QFileDialog::AcceptSave);
        saveDialog->setNameFilters(
            {fileFilter(QStringLiteral("PNG 画像(*.png)"), QStringLiteral("*.png"))});
        saveDialog->setDefaultSuffix(QStringLiteral("png"));
        saveDialog->setWindowTitle(QStringLiteral("グラフを画像で保存"));
    }
    saveDialog->selectFile(suggestedPictureName());
    if (saveDialog->exec() != QDialog::Accepted)
        return;
    const QString target = saveDialog->selectedFiles().value(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chartArea->grab().save(&buffer, "PNG"))
        throw Failure(QStringLiteral("グラフを画像にできません"));
    // The editor's own failure texts; a picture takes a moment, so no progress is shown.
    memofile::writeFile(target, bytes);
}

bool ScoreChart::eventFilter(QObject* watched, QEvent* event)
{
    // Only the editor's closing: a window manager that minimises it, or leaves it on another
    // desktop, hides it too but leaves it visible to the program.
    if (watched == editor && event->type() == QEvent::Hide && !editor->isVisible())
        close();
    return QWidget::eventFilter(watched, event);
}
