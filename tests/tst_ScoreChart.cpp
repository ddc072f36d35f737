// The score view's chart, through the real editor, its real dialogs and the chart's own Qt Charts
// objects: what it draws, its summary, hovering, the bar command, the PNG picture and where the
// window goes.
#include "EditerTestSupport.h"
#include "editor/ScoreChart.h"
#include "editor/ScorePicture.h"
#include "editor/WeakWordsPanel.h"
#include "record/WordHistory.h"
#include "text/SjisText.h"

#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>

using namespace editortest;

namespace {

// A Shift-JIS score file as the drill writes it, with a note and an empty line a user added.
const QString fixtureText = QStringLiteral("2026/12/15英和 = 3/20\n"
                                           "2026/12/15和英 = 0/10  ◎\n"
                                           "メモ: 毎日やる\n"
                                           "\n"
                                           "2026/12/16英和 = 41/1\n"
                                           "2026/12/17英和 = 0/20  ◎\n");
// Worked from the fixture: the 英和 lines are 3/20, 41/1 and 0/20 ◎, so three drills, one perfect, a
// first share of 20 / 23 = 86.96 shown as 87% and a last one of 100%. The one 和英 line is perfect,
// and the note and the empty line are the two lines that hold no score.
const QString fixtureSummary =
    QStringLiteral("英和 3 回（◎ 1 回）最初 87% → 最後 100%　和英 1 回（◎ 1 回）最初 100% → "
                   "最後 100%　成績以外の行 2 行");

// The text is encoded first and its line ends changed afterwards, on the bytes. In Shift-JIS a
// 0x0A byte is only ever a line feed and never the second byte of a double-byte character, so the
// replacement touches nothing else.
QByteArray shiftJisCrLf(const QString& text)
{
    QByteArray bytes = *sjis::fromUnicode(text);
    return bytes.replace("\n", "\r\n");
}

// Pixels close to the colour: lines and marks are drawn smoothed, so not every pixel is exact.
int pixelsNear(const QImage& image, const QColor& colour)
{
    // Counts the pixels whose red, green and blue differences from the colour add up to 24 or
    // less; alpha is ignored. Converting to RGB32 first lets pixelColor read any source format
    // alike.
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = rgb.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <=
                24)
                ++count;
        }
    return count;
}

// Answers every message box with its first button until stopped. The boxes of a command are
// modal, so all of them have come and gone once the command returns.
QPointer<QTimer> answerEveryBox(QList<SeenBox>& seen)
{
    // The timer has no parent, so it lives until the caller stops it, and because the slot holds
    // seen by reference it must be stopped before that list goes out of scope. It polls every 10
    // ms and looks only at the active modal widget when that is a message box, so file dialogs are
    // left alone. Each box is described before it is accepted, while its text is still there.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            seen << describe(box);
            box->accept();
        }
    });
    timer->start(10);
    return timer;
}

} // namespace

// Each test gets a new editor and temporary folder in init and must leave no window visible by
// cleanup; the chart is looked up as a child of the editor.
class TestScoreChart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void scoreViewOpensChartAndKeepsItsText();
    void chartDrawsTheFileAndSaysItsSummary();
    void drillsByEarAreASeriesOfTheirOwn();
    void hoveringAPointShowsItsLine();
    void graphCommandOnlyInScoreView();
    void minimisedEditorKeepsItsChart();
    void oddContentShowsEmptyChartWithoutBox_data();
    void oddContentShowsEmptyChartWithoutBox();
    void unreadableFileGivesOnlyTheScoreViewsBox();
    void savesPicture_data();
    void savesPicture();
    void placeBeside_data();
    void placeBeside();

private:
    // Runs a score view of the file in a modal showing of the editor, then body, then closes the
    // editor with the bar's exit command.
    void inScoreView(const QString& path, const std::function<void()>& body = {});
    // Null until a score view has made the chart. The tests go on inspecting it after the editor
    // has closed, because closing the editor leaves it in place, hidden.
    ScoreChart* chartWindow() const { return editor->findChild<ScoreChart*>(); }
    QChart* chart() const
    {
        // Null when the plot widget is no chart view, so callers can test for a drawn chart.
        auto* view = qobject_cast<QChartView*>(chartWindow()->plot());
        return view ? view->chart() : nullptr;
    }
    QString writeScoreFile(const QByteArray& bytes);

    // Made in init and deleted in cleanup, so nothing of one test's editor reaches the next.
    TFormEdit* editor = nullptr;
    // Replaced in each init, which removes the previous test's folder along with its words.scr,
    // words.hst and pictures.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestScoreChart::init()
{
    dir = std::make_unique<QTemporaryDir>();
    editor = new TFormEdit;
}

void TestScoreChart::cleanup()
{
    stopLiveWatches();
    delete editor;
    editor = nullptr;
    // Deleting the editor takes its chart with it, so any top-level window still visible here is
    // one a test left open, and its object name is reported.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " left open"));
}

QString TestScoreChart::writeScoreFile(const QByteArray& bytes)
{
    // Always words.scr in the test's folder. That is why the chart caption names words.scr, the
    // picture dialog offers words.png and the history is read from words.hst beside it.
    const QString path = dir->filePath(QStringLiteral("words.scr"));
    if (!writeBytes(path, bytes))
        qFatal("cannot write the fixture");
    return path;
}

void TestScoreChart::inScoreView(const QString& path, const std::function<void()>& body)
{
    // The single shot runs only once showModal's event loop is going. It captures path and body by
    // reference, which holds because showModal blocks until Exit1 has closed the editor, while
    // this frame is still alive. The dialog answer is set up before N2 is triggered, since the
    // dialog N2 opens blocks until it is answered.
    QTimer::singleShot(0, editor, [&] {
        answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, path); });
        editor->N2->trigger();
        if (body)
            body();
        editor->Exit1->trigger();
    });
    editor->showModal();
}

void TestScoreChart::scoreViewOpensChartAndKeepsItsText()
{
    const QString path = writeScoreFile(shiftJisCrLf(fixtureText));
    // No chart exists before the first score view.
    QVERIFY(!chartWindow());
    bool chartShown = false;
    bool editorKeptFocus = false;
    QString text;
    QString caption;
    QString chartCaption;
    QRect editorFrame;
    QRect chartFrame;
    inScoreView(path, [&] {
        // Checked inside the body, while the editor is still shown; after Exit1 the chart is
        // hidden.
        chartShown = chartWindow() && QTest::qWaitForWindowExposed(chartWindow());
        // The chart appears without taking the focus from the editor.
        editorKeptFocus = QApplication::activeWindow() == editor;
        text = editor->Memo1->toPlainText();
        caption = editor->windowTitle();
        chartCaption = chartWindow()->windowTitle();
        editorFrame = editor->frameGeometry();
        chartFrame = chartWindow()->frameGeometry();
    });
    QVERIFY(chartShown);
    QVERIFY(editorKeptFocus);
    // The file on disk has CR LF line ends, while the memo holds the same text with LF only.
    QCOMPARE(text, fixtureText);
    QCOMPARE(caption, path);
    QCOMPARE(chartCaption, QStringLiteral("成績グラフ - words.scr"));
    // Level with the editor, on the screen.
    QCOMPARE(chartFrame.top(), editorFrame.top());
    QVERIFY(editor->screen()->availableGeometry().contains(chartFrame));
    // The bar's exit command closed the score view at once, and the chart with it.
    QVERIFY(!editor->isVisible());
    QVERIFY(!chartWindow()->isVisible());
}

void TestScoreChart::chartDrawsTheFileAndSaysItsSummary()
{
    // No body: everything is checked after the editor has closed, on the chart objects left
    // behind.
    inScoreView(writeScoreFile(shiftJisCrLf(fixtureText)));
    QChart* drawn = chart();
    QVERIFY(drawn);
    const auto series = drawn->series();
    // Three series in a fixed order: the 英和 line, the 和英 line, then the scatter of perfect drills.
    QCOMPARE(series.size(), 3);
    auto* e2j = qobject_cast<QLineSeries*>(series[0]);
    auto* j2e = qobject_cast<QLineSeries*>(series[1]);
    auto* perfect = qobject_cast<QScatterSeries*>(series[2]);
    QVERIFY(e2j && j2e && perfect);
    QCOMPARE(e2j->name(), QStringLiteral("英和"));
    QCOMPARE(j2e->name(), QStringLiteral("和英"));
    QCOMPARE(perfect->name(), QStringLiteral("◎ 全問正解"));
    QCOMPARE(e2j->pen().color(), scorepicture::englishToJapaneseColor);
    QCOMPARE(j2e->pen().color(), scorepicture::japaneseToEnglishColor);

    // A drill's x value is local midnight of its day in milliseconds plus a share of the day.
    // Drills of one day are spread evenly, so the 15th's two drills sit at one third and two
    // thirds of the day, and the single drills of the 16th and 17th sit at its middle.
    const auto at = [](QDate day, double fraction) {
        return double(day.startOfDay().toMSecsSinceEpoch()) + fraction * 24 * 3600 * 1000;
    };
    const QDate first(2026, 12, 15);
    // The share of right attempts: questions / (questions + misses).
    const QList<QPointF> e2jPoints{{at(first, 1.0 / 3), 100.0 * 20 / 23},
                                   {at(first.addDays(1), 0.5), 100.0 / 42},
                                   {at(first.addDays(2), 0.5), 100}};
    QCOMPARE(e2j->points(), e2jPoints);
    QCOMPARE(j2e->points(), QList<QPointF>({{at(first, 2.0 / 3), 100}}));
    // Here the scatter lists the 17th's 英和 mark before the 15th's 和英 mark, following the series
    // order rather than the file order.
    QCOMPARE(perfect->points(), QList<QPointF>({e2jPoints[2], j2e->points()[0]}));

    auto* axis = qobject_cast<QCategoryAxis*>(drawn->axes(Qt::Horizontal).value(0));
    QVERIFY(axis);
    // One text label per day for the three days of the file.
    QCOMPARE(axis->categoriesLabels(), QStringList({"2026/12/15", "2026/12/16", "2026/12/17"}));
    // A chart with scores has no title; without scores the title carries the empty-chart text.
    QCOMPARE(drawn->title(), QString());

    QCOMPARE(chartWindow()->summary()->text(), fixtureSummary);
    // The plot's accessible description carries the same summary as the label shown with it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chartWindow()->plot());
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("成績グラフ"));
    QCOMPARE(accessible->text(QAccessible::Description), fixtureSummary);
}

// Shares worked out: 英和 1/4 is 4 / 5, 80%; the first 聞取 line, 4/4, is 4 / 8, 50%; both lines with
// ◎ are 100%. With no other lines, the summary has no count of them.
void TestScoreChart::drillsByEarAreASeriesOfTheirOwn()
{
    // All three tags in one file, the history beside it holding a pair missed by ear.
    const QString path = writeScoreFile(shiftJisCrLf(QStringLiteral("2027/03/10英和 = 1/4\n"
                                                                    "2027/03/10聞取 = 4/4\n"
                                                                    "2027/03/11和英 = 0/4  ◎\n"
                                                                    "2027/03/12聞取 = 0/4  ◎\n")));
    // The history takes the name the record files give beside words.scr, and is written as UTF-8
    // after its header line.
    QVERIFY(writeBytes(dir->filePath(QStringLiteral("words.hst")),
                       wordhistory::headerLine() +
                           QStringLiteral("\nlight\t光\t聞取\t1\t1\t3\t2027-03-12\t2027-03-13\n"
                                          "light\t光\t英和\t3\t3\t0\t2027-03-10\t2027-03-14\n")
                               .toUtf8()));
    // Collected inside the body while the weak-words panel is showing, as the tag and then the
    // word of each top-level row.
    QStringList weakRows;
    inScoreView(path, [&] {
        QTreeWidget* list = chartWindow()->weakWords()->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            weakRows << list->topLevelItem(i)->text(0) + QLatin1Char(' ') +
                            list->topLevelItem(i)->text(1);
    });
    QChart* drawn = chart();
    QVERIFY(drawn);
    const auto series = drawn->series();
    // The drill by ear adds a fourth series, after 英和 and 和英 and before the scatter of perfect
    // drills.
    QCOMPARE(series.size(), 4);
    auto* e2j = qobject_cast<QLineSeries*>(series[0]);
    auto* j2e = qobject_cast<QLineSeries*>(series[1]);
    auto* byEar = qobject_cast<QLineSeries*>(series[2]);
    auto* perfect = qobject_cast<QScatterSeries*>(series[3]);
    QVERIFY(e2j && j2e && byEar && perfect);
    QCOMPARE(byEar->name(), QStringLiteral("聞取"));
    QCOMPARE(byEar->pen().color(), scorepicture::listeningColor);
    QCOMPARE(e2j->count(), 1);
    QCOMPARE(j2e->count(), 1);
    QCOMPARE(byEar->count(), 2);
    QCOMPARE(byEar->at(0).y(), 50.0);
    QCOMPARE(byEar->at(1).y(), 100.0);
    // Both perfect drills carry the mark, the one by ear among them.
    QCOMPARE(perfect->points(), QList<QPointF>({j2e->at(0), byEar->at(1)}));
    // 聞取 appears in the summary because the file has such lines; the fixture summary above has
    // none and names only 英和 and 和英.
    QCOMPARE(chartWindow()->summary()->text(),
             QStringLiteral("英和 1 回（◎ 0 回）最初 80% → 最後 80%　和英 1 回（◎ 1 回）最初 100% "
                            "→ 最後 100%　聞取 2 回（◎ 1 回）最初 50% → 最後 100%"));
    // The history holds light under two tags, and only its 聞取 row is listed as weak.
    QCOMPARE(weakRows, QStringList{QStringLiteral("聞取 light")});
}

void TestScoreChart::hoveringAPointShowsItsLine()
{
    QString tipOnPoint = QStringLiteral("<none>");
    QString tipAway = QStringLiteral("<none>");
    inScoreView(writeScoreFile(shiftJisCrLf(fixtureText)), [&] {
        if (!QTest::qWaitForWindowExposed(chartWindow()))
            return;
        auto* view = qobject_cast<QChartView*>(chartWindow()->plot());
        auto* e2j = qobject_cast<QLineSeries*>(view->chart()->series().value(0));
        if (!e2j)
            return;
        // The chart coordinates of the first 英和 point, mapped to the scene and then to viewport
        // pixels, which is where the mouse is moved.
        const QPointF onChart = view->chart()->mapToPosition(e2j->at(0), e2j);
        const QPoint onView = view->mapFromScene(view->chart()->mapToScene(onChart));
        // Qt asks for the tip once the pointer rests.
        QTest::mouseMove(view->viewport(), onView + QPoint(3, -2));
        if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }))
            return;
        tipOnPoint = QToolTip::text();
        // A corner of the viewport, far from any point; tipAway becomes empty only if the tip
        // really hides.
        QTest::mouseMove(view->viewport(), QPoint(2, 2));
        if (QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            tipAway = QString();
    });
    // The tip holds the score line as it was read, then its share, 20 / 23 rounded to 87%.
    QCOMPARE(tipOnPoint, QStringLiteral("2026/12/15英和 = 3/20\n正解率 87%"));
    QCOMPARE(tipAway, QString());
}

// One showing drives the whole order of commands. The graph command starts off and the score view
// turns it on. The chart's close button hides the chart, the graph command shows it again, and
// Open turns the command off again.
void TestScoreChart::graphCommandOnlyInScoreView()
{
    const QString path = writeScoreFile(shiftJisCrLf(fixtureText));
    bool enabledAtShowing = true;
    bool enabledInScoreView = false;
    bool closedByButton = false;
    bool reopened = false;
    bool enabledAfterOpen = true;
    QTimer::singleShot(0, editor, [&] {
        enabledAtShowing = editor->GraphMenu->isEnabled();
        answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, path); });
        editor->N2->trigger();
        enabledInScoreView = editor->GraphMenu->isEnabled();
        chartWindow()->findChild<QPushButton*>(QStringLiteral("CloseChart"))->click();
        closedByButton = !chartWindow()->isVisible();
        editor->GraphMenu->trigger();
        reopened = chartWindow()->isVisible();
        // Open ends the score view, even when its dialog is cancelled. It first asks about the
        // text read, which counts as a change.
        SeenBox question;
        // Started before Open and stopped after it, so the question about the changed text gets
        // the No button and the file dialog that follows is cancelled.
        QPointer<QTimer> watch = answerBox(question, QStringLiteral("いいえ(&N)"));
        answerModal<QFileDialog>([](QFileDialog* dialog) { cancelDialog(dialog); });
        editor->OpenMenu->trigger();
        stopAnswering(watch);
        enabledAfterOpen = editor->GraphMenu->isEnabled();
        // The close box: the bar's exit would now ask about the text read.
        editor->close();
    });
    editor->showModal();
    QVERIFY(!enabledAtShowing);
    QVERIFY(enabledInScoreView);
    QVERIFY(closedByButton);
    QVERIFY(reopened);
    QVERIFY(!enabledAfterOpen);
    // Once the showing has ended, the chart is hidden.
    QVERIFY(!chartWindow()->isVisible());

    // A new showing is no score view.
    bool enabledAtNextShowing = true;
    QTimer::singleShot(0, editor, [&] {
        enabledAtNextShowing = editor->GraphMenu->isEnabled();
        editor->close();
    });
    editor->showModal();
    QVERIFY(!enabledAtNextShowing);
}

void TestScoreChart::minimisedEditorKeepsItsChart()
{
    bool shownWhileMinimised = false;
    inScoreView(writeScoreFile(shiftJisCrLf(fixtureText)), [&] {
        // The chart must stay visible while the editor is minimised. The editor is restored before
        // the body returns, so Exit1 acts on a normal window.
        editor->showMinimized();
        if (!QTest::qWaitFor([&] { return editor->isMinimized(); }))
            return;
        shownWhileMinimised = chartWindow()->isVisible();
        editor->showNormal();
        (void)QTest::qWaitFor([&] { return !editor->isMinimized(); });
    });
    QVERIFY(shownWhileMinimised);
    QVERIFY(!chartWindow()->isVisible());
}

void TestScoreChart::oddContentShowsEmptyChartWithoutBox_data()
{
    // The empty file gives the bare no-score text, and the notes make three other lines, the empty
    // middle line among them. The binary row is given with an explicit length of 12, since it
    // holds zero bytes that would end a C string.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("summary");
    QTest::addRow("empty file") << QByteArray() << QStringLiteral("成績の行がありません");
    QTest::addRow("only notes") << shiftJisCrLf(QStringLiteral("今日から\n\nがんばる\n"))
                                << QStringLiteral("成績の行がありません　成績以外の行 3 行");
    QTest::addRow("binary bytes") << QByteArray("\x00\xFF\x1A\x81\r\x89\x50NG\n\x00", 12)
                                  << QStringLiteral("成績の行がありません　成績以外の行 3 行");
}

void TestScoreChart::oddContentShowsEmptyChartWithoutBox()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, summary);
    QList<SeenBox> boxes;
    // Started before the score view opens, so any box raised by reading or drawing would be
    // counted; none may appear.
    QPointer<QTimer> watch = answerEveryBox(boxes);
    inScoreView(writeScoreFile(bytes));
    stopAnswering(watch);
    QCOMPARE(boxes.size(), 0);
    QChart* drawn = chart();
    QVERIFY(drawn);
    // With no scores the chart's title holds the empty-chart text, unlike the empty title of a
    // drawn chart.
    QCOMPARE(drawn->title(), QStringLiteral("成績の行がありません"));
    for (QAbstractSeries* series : drawn->series())
        QCOMPARE(qobject_cast<QXYSeries*>(series)->count(), 0);
    QCOMPARE(chartWindow()->summary()->text(), summary);
}

// A file that does not exist is typed into the open dialog. The score view's own box is the only
// box, and the chart still opens, with a title and summary that report the failed read.
void TestScoreChart::unreadableFileGivesOnlyTheScoreViewsBox()
{
    QList<SeenBox> boxes;
    QString chartTitle;
    QTimer::singleShot(0, editor, [&] {
        answerModal<QFileDialog>([&](QFileDialog* dialog) {
            typeFileName(dialog, dir->filePath(QStringLiteral("missing.scr")));
        });
        // Started after the dialog answer is set up and stopped right after N2 returns, so only
        // boxes raised by the score view are counted.
        QPointer<QTimer> watch = answerEveryBox(boxes);
        editor->N2->trigger();
        stopAnswering(watch);
        chartTitle = chart() ? chart()->title() : QString();
        editor->Exit1->trigger();
    });
    editor->showModal();
    // The score view's own failure box, as before the chart, and no other.
    QCOMPARE(boxes.size(), 1);
    // The box's text ends in a full stop, while the failure text in the summary has none.
    QCOMPARE(boxes[0].text, QStringLiteral("ファイルが見つかりません."));
    QCOMPARE(chartTitle, QStringLiteral("ファイルを読めません"));
    QCOMPARE(chartWindow()->summary()->text(),
             QStringLiteral("ファイルを読めません　読み込みエラー: ファイルが見つかりません"));
}

void TestScoreChart::savesPicture_data()
{
    // The failure column holds a %1 that the test fills with the full typed path. A name typed
    // without an extension gets .png added, and a path into a folder that does not exist writes no
    // file and raises the box.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("failure");
    QTest::addRow("name without extension") << "progress"
                                            << "progress.png" << QString();
    QTest::addRow("name with extension") << "chart.png"
                                         << "chart.png" << QString();
    QTest::addRow("a missing folder")
        << "missing/chart.png" << QString() << QStringLiteral("ファイル %1 を作成できません.");
}

void TestScoreChart::savesPicture()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, failure);
    QString offered;
    QSize shownSize;
    SeenBox box;
    inScoreView(writeScoreFile(shiftJisCrLf(fixtureText)), [&] {
        if (!QTest::qWaitForWindowExposed(chartWindow()))
            return;
        answerModal<QFileDialog>([&](QFileDialog* dialog) {
            // The file the dialog proposes, read before the test types its own name.
            offered = dialog->selectedFiles().value(0);
            typeFileName(dialog, dir->filePath(typed));
        });
        QPointer<QTimer> watch = answerBox(box, QStringLiteral("OK"));
        // The chart area's size is read before saving, to compare with the picture.
        shownSize = chartWindow()->findChild<QWidget*>(QStringLiteral("ChartArea"))->size();
        chartWindow()->saveButton()->click();
        stopAnswering(watch);
    });
    // The offer is the score file's name with png in place of scr, in the same folder.
    QCOMPARE(offered, dir->filePath(QStringLiteral("words.png")));
    if (!failure.isEmpty()) {
        QCOMPARE(box.text, failure.arg(dir->filePath(typed)));
        return;
    }
    QVERIFY(!box.shown);
    QImage picture;
    QVERIFY(picture.load(dir->filePath(written), "PNG"));
    // The picture is made in device pixels, so a display ratio of 2 doubles both sides of the
    // area's size.
    QCOMPARE(picture.size(), shownSize * chartWindow()->devicePixelRatio());
    // The chart itself, both series in their colours, not an empty window.
    QVERIFY(pixelsNear(picture, scorepicture::englishToJapaneseColor) > 20);
    QVERIFY(pixelsNear(picture, scorepicture::japaneseToEnglishColor) > 20);
}

void TestScoreChart::placeBeside_data()
{
    // Worked rows on a 1024 by 768 screen. The editor's right edge is at 187 + 494 = 681, and the
    // chart goes 8 pixels beyond it, at 689, level with the editor's top. With the editor spanning
    // 600 to 1000, only 24 pixels are left on the right, so the 400-wide chart goes left, at 600 -
    // 8 - 400 = 192. A 608-wide chart fits on neither side, so it is pushed against the screen
    // edge on the wider side, at 1024 - 608 = 416 or at 0. A 440-high chart starting at 600 would
    // pass 768, so it is raised to 768 - 440 = 328.
    QTest::addColumn<QRect>("editorFrame");
    QTest::addColumn<QSize>("chartFrame");
    QTest::addColumn<QPoint>("placed");
    const QRect screen(0, 0, 1024, 768);
    QTest::addRow("room on the right")
        << QRect(187, 40, 494, 530) << QSize(300, 400) << QPoint(689, 40);
    QTest::addRow("room on the left only")
        << QRect(600, 40, 400, 530) << QSize(400, 300) << QPoint(192, 40);
    QTest::addRow("no room, more on the right")
        << QRect(187, 40, 494, 530) << QSize(608, 470) << QPoint(416, 40);
    QTest::addRow("no room, more on the left")
        << QRect(500, 40, 494, 530) << QSize(608, 470) << QPoint(0, 40);
    QTest::addRow("low editor") << QRect(187, 600, 300, 100) << QSize(300, 440) << QPoint(495, 328);
}

void TestScoreChart::placeBeside()
{
    QFETCH(QRect, editorFrame);
    QFETCH(QSize, chartFrame);
    QFETCH(QPoint, placed);
    // placeBeside works only from the two frames and the screen area, so these rows need no
    // window.
    QCOMPARE(scorechart::placeBeside(editorFrame, chartFrame, QRect(0, 0, 1024, 768)), placed);
}

QTEST_MAIN(TestScoreChart)
#include "tst_ScoreChart.moc"
