// How the English word of the drill is pronounced, shown under the prompt: the dictionary's IPA,
// or flite's lexicon in IPA where the dictionary lacks the word. A switch in the status bar,
// beside the speaker's, hides it for learners who test themselves on pronunciation.
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;
class QToolButton;
class QWidget;

class DrillPronunciation : public QObject
{
    Q_OBJECT
public:
    // The label is placed on `surface`, between the prompt and the answer box; the switch goes
    // into the status bar after the widgets already there.
    DrillPronunciation(QWidget& surface, QStatusBar& statusBar, QObject* parent);

    // Shows the pronunciation of english, preceded by the word itself when withWord (when the
    // word is not on screen already).
    void show(const QString& english, bool withWord);
    void clear();

    bool isOn() const { return on; }
    void setOn(bool on);
    QLabel* label() const { return pronunciationLabel; }
    QToolButton* toggle() const { return switchButton; }

private:
    void showState();

    QLabel* pronunciationLabel;
    QToolButton* switchButton;
    QString shown;
    bool on;
};

namespace pronunciation {
// The IPA of an English word or phrase, without slashes; empty where neither the dictionary
// nor flite knows it. The first of several answers on a list line stands for the line.
QString ipaOf(const QString& english);
} // namespace pronunciation
