// The speech plug-in: flite's English voice, which speaks offline and needs nothing running,
// else Qt TextToSpeech with flite asked for by name, else speech-dispatcher where its daemon
// answers.
#include "devices/FliteVoice.h"
#include "devices/RecordedSpeech.h"
#include "devices/SpeechEngine.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QObject>
#include <QTextToSpeech>
#include <QTimer>
#include <QVoice>

namespace {

// An engine may still be setting itself up when it is made; it gets a few seconds to be ready.
void waitWhileStarting(QTextToSpeech& voice)
{
    if (voice.state() == QTextToSpeech::Ready || voice.state() == QTextToSpeech::Error)
        return;
    QEventLoop loop;
    QObject::connect(&voice, &QTextToSpeech::stateChanged, &loop, [&loop](auto state) {
        if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

std::unique_ptr<QTextToSpeech> englishVoice(const QString& engine, QString& reason)
{
    if (!QTextToSpeech::availableEngines().contains(engine)) {
        reason = QStringLiteral("%1 がありません").arg(engine);
        return {};
    }
    auto voice = std::make_unique<QTextToSpeech>(engine);
    waitWhileStarting(*voice);
    if (voice->state() != QTextToSpeech::Ready) {
        const QString error = voice->errorString();
        reason = error.isEmpty() ? QStringLiteral("%1 が応答しません").arg(engine)
                                 : QStringLiteral("%1: %2").arg(engine, error);
        return {};
    }
    // flite calls every voice American; rms, slt and kal are, and rms begins a word soonest
    // (about 150 ms of silence before it, where the others have 200 ms or more). Then any
    // American voice, then any English one.
    const QList<QVoice> voices = voice->availableVoices();
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    auto english = voices.end();
    for (const char* name : {"rms", "slt", "kal16", "kal"}) {
        english = std::find_if(voices.begin(), voices.end(), [&](const QVoice& v) {
            return v.locale() == american && v.name() == QLatin1String(name);
        });
        if (english != voices.end())
            break;
    }
    if (english == voices.end())
        english = std::find_if(voices.begin(), voices.end(),
                               [&](const QVoice& v) { return v.locale() == american; });
    if (english == voices.end())
        english = std::find_if(voices.begin(), voices.end(), [](const QVoice& v) {
            return v.locale().language() == QLocale::English;
        });
    if (english == voices.end()) {
        // An engine that lists no voices may still speak in the locale it is given.
        voice->setLocale(american);
        if (voice->locale().language() != QLocale::English) {
            reason = QStringLiteral("%1 に英語の声がありません").arg(engine);
            return {};
        }
    } else {
        voice->setVoice(*english);
    }
    return voice;
}

class TextToSpeechOutput : public SpeechOutput
{
public:
    explicit TextToSpeechOutput(std::unique_ptr<QTextToSpeech> voice) : voice(std::move(voice)) {}

    void say(const QString& english) override
    {
        voice->stop();
        voice->say(english);
    }

    void stop() override { voice->stop(); }

private:
    std::unique_ptr<QTextToSpeech> voice;
};

class TextToSpeechEngine : public QObject, public SpeechEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SpeechEngine_iid)
    Q_INTERFACES(SpeechEngine)

public:
    std::unique_ptr<SpeechOutput> open(QString& reason) const override
    {
        return recordedspeech::withRecordings(voice(reason));
    }

private:
    static std::unique_ptr<SpeechOutput> voice(QString& reason)
    {
        // flite as Qt TextToSpeech drives it pushes each word at a sound stream it has only just
        // opened, and here about one word in three was lost that way; made and played here it
        // is never lost, and begins 150 ms sooner.
        QString directReason;
        if (auto voice = flitevoice::open(directReason))
            return voice;
        // Qt's flite engine plays through the same sound output: it is asked for (by name: Qt
        // would otherwise prefer speech-dispatcher, which is silent where no daemon of it runs)
        // only where there is one.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            QString fliteReason;
            if (auto voice = englishVoice(QStringLiteral("flite"), fliteReason))
                return std::make_unique<TextToSpeechOutput>(std::move(voice));
        }
        QString speechdReason;
        if (auto voice = englishVoice(QStringLiteral("speechd"), speechdReason))
            return std::make_unique<TextToSpeechOutput>(std::move(voice));
        reason = directReason + QStringLiteral("、") + speechdReason;
        return {};
    }
};

} // namespace

#include "TextToSpeechEngine.moc"
