// The chart of a score file: a window of its own beside the editor, with the chart, its summary
// line and a command that saves both as a PNG picture.
#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QFileDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class WeakWordsPanel;

namespace scorechart {
// Where the chart's frame goes so that the editor, which keeps the keyboard and so stays on top,
// never covers it. In this order, the first that fits:
//   beside the editor at the opening size, on its right, else on its left;
//   on another screen at the opening size, the nearest first, at its edge towards the editor;
//   on the larger free side of the editor, then the smaller, shrunk to the side's room;
//   below the editor, or above it, whichever has more room, then the other, shrunk likewise;
//   on another screen, shrunk to it.
// Shrunk never below the smallest size, where the chart stays readable. Every place is first
// looked for clear of the windows to keep clear of (the main window), sliding along the side to
// pass them; only when none is clear does the chart go over them. When nothing fits even at the
// smallest size, the chart keeps its opening size at the edge of the editor's screen on the
// roomier side, level with the editor's top as far as the screen allows.
QRect placeBeside(const QRect& editorFrame, const QSize& openingFrame, const QSize& smallestFrame,
                  const QList<QRect>& screens, const QList<QRect>& keepClear);

// The same on one screen at the frame size, shrinking nothing and keeping nothing else clear.
QPoint placeBeside(const QRect& editorFrame, const QSize& frameSize, const QRect& screen);
} // namespace scorechart

class ScoreChart : public QWidget
{
    Q_OBJECT
public:
    // Owned by the editor, and closed whenever the editor closes.
    explicit ScoreChart(QWidget* editor);

    // Reads the score file and shows its chart beside the editor. Unless asked to take the focus,
    // the chart leaves the keyboard where it was. Nothing in the file, and no failure to read
    // it, brings up a box: the chart says what it found.
    void showFile(const QString& path, bool activate);

    // Asks for a file name and writes what the window shows, chart and summary, as a PNG
    // picture. A file that cannot be written raises a failure.
    void savePicture();

    // The chart itself, drawn by the chart module (or a notice where that cannot be loaded).
    QWidget* plot() const { return plotWidget; }
    QLabel* summary() const { return summaryLabel; }
    QPushButton* saveButton() const { return saveCommand; }
    // The weak words of the history beside the score file; hidden when it has none.
    WeakWordsPanel* weakWords() const { return weakWordsPanel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBesideEditor();
    QString suggestedPictureName() const;

    QWidget* editor;
    // What a saved picture holds.
    QWidget* chartArea;
    QVBoxLayout* areaLayout;
    QWidget* plotWidget = nullptr;
    QLabel* summaryLabel;
    QPushButton* saveCommand;
    WeakWordsPanel* weakWordsPanel;
    // Made on the first save.
    QFileDialog* saveDialog = nullptr;
    QString scorePath;
};
