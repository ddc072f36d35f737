// The chart of a score file: a window of its own beside the editor, with the chart, its summary
// line and a command that saves both as a PNG picture.
#pragma once

#include <QWidget>

class QFileDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class WeakWordsPanel;

namespace scorechart {
// Where a window of the frame size goes beside the editor's frame: on its right where the screen
// has room, else on its left, else as far to the roomier side as the screen allows; level with
// the editor's top.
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
