// The speech plug-in: Qt TextToSpeech with an English voice of flite, which speaks offline and
// needs nothing running, else of speech-dispatcher where its daemon answers.
#include "devices/SpeechEngine.h"

#include <QEventLoop>
#include <QObject>
#include <QTextToSpeech>
#include <QTimer>
#include <QVoice>

namespace {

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
    // American English first, then any English.
    const QList<QVoice> voices = voice->availableVoices();
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    auto english = std::find_if(voices.begin(), voices.end(),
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

class TextToSpeechEngine : public QObject, public SpeechEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SpeechEngine_iid)
    Q_INTERFACES(SpeechEngine)

public:
    std::unique_ptr<SpeechOutput> open(QString& reason) const override
    {
        // Asked for by name: Qt would otherwise prefer speech-dispatcher, which is silent where
        // no daemon of it runs.
        QString fliteReason;
        if (auto voice = englishVoice(QStringLiteral("flite"), fliteReason))
            return std::make_unique<TextToSpeechOutput>(std::move(voice));
        QString speechdReason;
        if (auto voice = englishVoice(QStringLiteral("speechd"), speechdReason))
            return std::make_unique<TextToSpeechOutput>(std::move(voice));
        reason = fliteReason + QStringLiteral("、") + speechdReason;
        return {};
    }
};

} // namespace

#include "TextToSpeechEngine.moc"
