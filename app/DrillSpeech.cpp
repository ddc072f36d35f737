#include "app/DrillSpeech.h"

#include "app/SpeakerIcon.h"
#include "app/SpeechSetting.h"
#include "desktop/StatusNotice.h"
#include "devices/Speech.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

namespace {

// The bell of a miss lasts about 140 ms; the model answer follows it rather than sounding over
// it.
constexpr int beepLength = 200;

} // namespace

DrillSpeech::DrillSpeech(QLineEdit& answerBox, QStatusBar& statusBar,
                         std::function<QString()> englishOnScreen, QObject* parent)
    : QObject(parent), answerBox(answerBox), englishOnScreen(std::move(englishOnScreen)),
      switchButton(new QToolButton(&statusBar)), on(speechsetting::isOn())
{
    switchButton->setObjectName(QStringLiteral("SpeechSwitch"));
    switchButton->setCheckable(true);
    switchButton->setAutoRaise(true);
    // The answer box keeps the keyboard: the switch is clicked or reached by its Alt key.
    switchButton->setFocusPolicy(Qt::NoFocus);
    switchButton->setFixedSize(20, 17);
    switchButton->setIconSize(QSize(14, 14));
    switchButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
    switchButton->setAccessibleName(QStringLiteral("英語の読み上げ"));
    const QString hint =
        QStringLiteral("英語の読み上げを入り切りします（Alt+V）。F5 でもう一度読み上げます");
    // No text on the switch itself (DrawnIcon.h tells why); the hint says what it is.
    switchButton->setProperty("hint", hint);
    switchButton->setToolTip(hint);
    showState();
    statusBar.addPermanentWidget(switchButton);
    // Like the window's other accelerators, the key works with Shift held too.
    auto* shifted = new QShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_V), &statusBar);
    shifted->setContext(Qt::WindowShortcut);
    connect(shifted, &QShortcut::activated, switchButton, &QToolButton::click);
    connect(switchButton, &QToolButton::toggled, this, [this](bool checked) {
        if (checked != on) {
            setOn(checked);
            speechsetting::store(checked);
        }
    });
    connect(&speech::Notices::instance(), &speech::Notices::unavailable, &statusBar,
            [&statusBar](const QString& reason) { statusnotice::post(statusBar, reason); });

    afterBeep.setSingleShot(true);
    afterBeep.setInterval(beepLength);
    connect(&afterBeep, &QTimer::timeout, this, [this] { say(modelAnswer); });
    answerBox.installEventFilter(this);
}

void DrillSpeech::setRecordings(std::function<QByteArray(const QString&)> newRecordingOf)
{
    recordingOf = std::move(newRecordingOf);
}

void DrillSpeech::promptShown(const QString& english)
{
    say(english);
}

void DrillSpeech::modelAnswerShown(const QString& english)
{
    if (!on)
        return;
    // A word still being said stops with the beep.
    speech::stop();
    modelAnswer = english;
    afterBeep.start();
}

void DrillSpeech::repeat()
{
    say(englishOnScreen());
}

void DrillSpeech::stop()
{
    afterBeep.stop();
    speech::stop();
}

void DrillSpeech::setOn(bool newOn)
{
    if (!newOn)
        stop();
    on = newOn;
    showState();
}

void DrillSpeech::say(const QString& english)
{
    afterBeep.stop();
    if (!on || english.isEmpty())
        return;
    const QByteArray recording = recordingOf ? recordingOf(english) : QByteArray();
    if (recording.isEmpty())
        speech::say(english);
    else
        speech::play(recording, english);
}

void DrillSpeech::showState()
{
    const QSignalBlocker quiet(switchButton);
    switchButton->setChecked(on);
    switchButton->setIcon(speakerIcon(on, switchButton->palette().color(QPalette::ButtonText),
                                      switchButton->devicePixelRatioF()));
    switchButton->setAccessibleDescription(on ? QStringLiteral("オン") : QStringLiteral("オフ"));
}

bool DrillSpeech::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &answerBox) {
        if (event->type() == QEvent::InputMethod)
            composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        // F5 types nothing and is no accelerator; while the input method composes, the key is
        // the composition's.
        if (event->type() == QEvent::KeyPress && !composing) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
                repeat();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
