// The weak words under the score chart: per direction the ten pairs the history beside the score
// file counts the most misses for, and a command that saves every pair missed at least once as a
// word list of its own.
#pragma once

#include "text/TextFormat.h"
#include "record/WeakWords.h"

#include <QWidget>
#include <vector>

class QFileDialog;
class QLabel;
class QPushButton;
class QTreeWidget;

class WeakWordsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit WeakWordsPanel(QWidget* parent);

    // Reads the history beside the score file. Without a history there is nothing to show and
    // the panel hides; one that cannot be read says why.
    void showFor(const QString& scorePath);

    // Asks for a file name and writes the pairs missed at least once, in the encoding and with
    // the line ends of the word list the score file belongs to. A failure is raised.
    void saveList();

    QTreeWidget* list() const { return tree; }
    QLabel* heading() const { return title; }
    QPushButton* saveButton() const { return saveCommand; }

private:
    QLabel* title;
    QTreeWidget* tree;
    QPushButton* saveCommand;
    // Made on the first save.
    QFileDialog* saveDialog = nullptr;
    QString scoreFile;
    std::vector<weakwords::Pair> missed;
    TextFormat listFormat;
};
