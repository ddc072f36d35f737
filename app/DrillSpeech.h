// What the drill says aloud, and the learner's switch for it in the status bar. Only English
// is said: the English prompt as it appears, and in the Japanese-to-English drill the model
// answer after a miss. F5 says the English word on screen again.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QLineEdit;
class QStatusBar;
class QToolButton;

class DrillSpeech : public QObject
{
    Q_OBJECT
public:
    // englishOnScreen gives the English word the learner sees, or nothing; the switch is put in
    // the status bar, which also tells why speech cannot be heard.
    DrillSpeech(QLineEdit& answerBox, QStatusBar& statusBar,
                std::function<QString()> englishOnScreen, QObject* parent);

    // Where a word has a recording of its own (a flash-card deck's), the recording is played in
    // its place; recordingOf gives its bytes, or nothing.
    void setRecordings(std::function<QByteArray(const QString&)> recordingOf);

    void promptShown(const QString& english);
    // Said once the beep of the miss has sounded.
    void modelAnswerShown(const QString& english);
    void repeat();
    void stop();

    bool isOn() const { return on; }
    void setOn(bool on);
    QToolButton* toggle() const { return switchButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say(const QString& english);
    void showState();

    QLineEdit& answerBox;
    std::function<QString()> englishOnScreen;
    std::function<QByteArray(const QString&)> recordingOf;
    QToolButton* switchButton;
    QTimer afterBeep;
    QString modelAnswer;
    bool on;
    bool composing = false;
};
