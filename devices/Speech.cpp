#include "devices/Speech.h"

#include "devices/SpeechEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPluginLoader>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace speech {

QString englishPart(const QString& text)
{
    const QString folded = text.normalized(QString::NormalizationForm_KC);
    QString kept;
    bool sayable = false;
    for (const char32_t c : folded.toUcs4()) {
        const QChar::Script script = QChar::script(c);
        const bool latin = script == QChar::Script_Latin;
        // Marks that follow a kept letter stay with it; the common punctuation of other scripts
        // (Japanese brackets, the long vowel mark) lies above Latin-1 and goes.
        if (c < 0x80 || latin || (script == QChar::Script_Inherited && !kept.isEmpty())) {
            kept += QString::fromUcs4(&c, 1);
            sayable = sayable || latin || (c >= '0' && c <= '9');
        } else {
            kept += u' ';
        }
    }
    return sayable ? kept.simplified() : QString();
}

namespace {

// Set while the speech thread is inside the engine. A sound server that never answers holds the
// engine's libraries in the middle of a call, and their exit-time clean-up would wait for that
// call for ever: the process then ends at once instead, before that clean-up runs.
std::atomic<bool> engineBusy = false;

void endAtOnceIfTheEngineIsHeld()
{
    if (!engineBusy)
        return;
    std::fflush(nullptr);
    std::_Exit(0);
}

// Owns the engine on the speech thread. Requests are not queued: only the latest counts, so a
// sound server that holds the thread up leaves no backlog of words to burst out later.
class SpeechWorker : public QObject
{
public:
    explicit SpeechWorker(const SpeechEngine* givenEngine) : givenEngine(givenEngine) {}

    struct Request
    {
        // Open gets the engine ready and stops what it says.
        enum Kind { Say, Play, Stop, Open, Finish } kind;
        QString text;
        QByteArray recording;
    };

    // The answer is given once the engine was opened, whatever request opens it.
    void whenOpened(std::function<void(const QString&)> answer)
    {
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(answer));
    }

    void post(Request request)
    {
        {
            std::lock_guard lock(mutex);
            pending = std::move(request);
        }
        QMetaObject::invokeMethod(
            this, [this] { takeRequest(); }, Qt::QueuedConnection);
    }

private:
    void takeRequest()
    {
        std::optional<Request> request;
        {
            std::lock_guard lock(mutex);
            request.swap(pending);
        }
        if (!request)
            return;
        engineBusy = true;
        const auto done = qScopeGuard([] { engineBusy = false; });
        switch (request->kind) {
        case Request::Say:
            if (!opened)
                open();
            if (output)
                output->say(request->text);
            break;
        case Request::Play:
            if (!opened)
                open();
            if (output)
                output->play(request->recording, request->text);
            break;
        case Request::Stop:
        case Request::Open:
            if (!opened && request->kind == Request::Open)
                open();
            if (output)
                output->stop();
            break;
        case Request::Finish:
            // The voice lets go of the sound server before the program ends.
            output.reset();
            thread()->quit();
            break;
        }
        if (opened)
            answerWaiting();
    }

    void answerWaiting()
    {
        std::vector<std::function<void(const QString&)>> answers;
        {
            std::lock_guard lock(mutex);
            answers.swap(waiting);
        }
        for (auto& answer : answers)
            QMetaObject::invokeMethod(
                qApp, [answer, reason = unheard] { answer(reason); }, Qt::QueuedConnection);
    }

    void open()
    {
        opened = true;
        if (givenEngine) {
            QString reason;
            output = givenEngine->open(reason);
            return;
        }
        QPluginLoader loader(QStringLiteral(LEXIWREN_SPEECH_PLUGIN));
        QString reason;
        auto* engine = qobject_cast<SpeechEngine*>(loader.instance());
        // Registered after the engine's libraries were loaded, so it runs before their own
        // clean-up at exit.
        std::atexit(endAtOnceIfTheEngineIsHeld);
        if (engine)
            output = engine->open(reason);
        else
            reason = loader.errorString();
        if (output)
            return;
        unheard = QStringLiteral("英語の読み上げは使えません（%1）").arg(reason);
        QMetaObject::invokeMethod(
            &Notices::instance(), [text = unheard] { emit Notices::instance().unavailable(text); },
            Qt::QueuedConnection);
    }

    const SpeechEngine* const givenEngine;
    std::mutex mutex;
    std::optional<Request> pending;
    std::vector<std::function<void(const QString&)>> waiting;
    // Used on the speech thread only.
    bool opened = false;
    std::unique_ptr<SpeechOutput> output;
    // Why the engine does not speak, once opened.
    QString unheard;
};

class EngineSpeaker : public Speaker
{
public:
    explicit EngineSpeaker(const SpeechEngine* givenEngine = nullptr) : givenEngine(givenEngine) {}

    // Only speakers over a given engine end: the plug-in's lives as long as the process.
    ~EngineSpeaker() override
    {
        if (!worker)
            return;
        QThread* thread = worker->thread();
        worker->post({SpeechWorker::Request::Finish, {}});
        thread->wait();
        delete worker;
        delete thread;
    }

    void say(const QString& english) override
    {
        start();
        worker->post({SpeechWorker::Request::Say, english, {}});
    }

    void play(const QByteArray& recording, const QString& english) override
    {
        start();
        worker->post({SpeechWorker::Request::Play, english, recording});
    }

    void stop() override
    {
        if (worker)
            worker->post({SpeechWorker::Request::Stop, {}, {}});
    }

    void whenReady(std::function<void(const QString&)> answer) override
    {
        start();
        worker->whenOpened(std::move(answer));
        worker->post({SpeechWorker::Request::Open, {}});
    }

private:
    void start()
    {
        if (worker)
            return;
        // Made here, on the user-interface thread, where its signal is to be received.
        Notices::instance();
        // Neither is ever destroyed: a thread held up by the sound server must not hold up the
        // end of the program, and a running thread cannot be destroyed. Ending the process ends
        // it, and the sound with it.
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("speech"));
        worker = new SpeechWorker(givenEngine);
        worker->moveToThread(thread);
        thread->start();
        QObject::connect(
            qApp, &QCoreApplication::aboutToQuit, worker,
            [this] {
                worker->post({SpeechWorker::Request::Finish, {}, {}});
            },
            Qt::DirectConnection);
    }

    const SpeechEngine* const givenEngine;
    SpeechWorker* worker = nullptr;
};

Speaker* replaced = nullptr;

} // namespace

Speaker& speaker()
{
    if (replaced)
        return *replaced;
    static EngineSpeaker* engine = new EngineSpeaker;
    return *engine;
}

std::unique_ptr<Speaker> speakerOver(const SpeechEngine& engine)
{
    return std::make_unique<EngineSpeaker>(&engine);
}

void replaceSpeaker(Speaker* replacement)
{
    replaced = replacement;
}

void say(const QString& text)
{
    const QString english = englishPart(text);
    if (english.isEmpty())
        stop();
    else
        speaker().say(english);
}

void play(const QByteArray& recording, const QString& text)
{
    if (recording.isEmpty()) {
        say(text);
        return;
    }
    // Should the recording not play, the voice says what it can of the word.
    speaker().play(recording, englishPart(text));
}

void stop()
{
    speaker().stop();
}

QString unheardReason()
{
    // Shared with the answer, which may come after the wait was given up.
    struct Wait
    {
        QEventLoop loop;
        std::optional<QString> reason;
    };
    auto wait = std::make_shared<Wait>();
    speaker().whenReady([wait](const QString& reason) {
        wait->reason = reason;
        wait->loop.quit();
    });
    if (!wait->reason) {
        // An engine that waits for a daemon may take a few seconds; one held by a sound server
        // that never answers is given up.
        QTimer::singleShot(10000, &wait->loop, &QEventLoop::quit);
        wait->loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return wait->reason.value_or(
        QStringLiteral("英語の読み上げは使えません（音声の出力が応答しません）"));
}

Notices& Notices::instance()
{
    static Notices* notices = new Notices(qApp);
    return *notices;
}

} // namespace speech
