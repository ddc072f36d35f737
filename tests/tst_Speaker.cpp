// The speaker's thread under an engine that is slow to say a word: requests that come while it
// is busy do not pile up behind it; only the latest is said when it is free again.
#include "devices/Speech.h"
#include "devices/SpeechEngine.h"

#include <QSemaphore>
#include <QStringList>
#include <QtTest>
#include <mutex>

namespace {

// An engine whose first word holds the speech thread until the test lets it go, as a sound
// server that is slow to take a stream does.
class HeldEngine : public SpeechEngine
{
public:
    std::unique_ptr<SpeechOutput> open(QString&) const override
    {
        return std::make_unique<Output>(const_cast<HeldEngine&>(*this));
    }

    QStringList said() const
    {
        std::lock_guard lock(mutex);
        return words;
    }
    int stops() const
    {
        std::lock_guard lock(mutex);
        return stopCount;
    }
    QSemaphore release;

private:
    class Output : public SpeechOutput
    {
    public:
        explicit Output(HeldEngine& engine) : engine(engine) {}
        void say(const QString& english) override
        {
            bool first = false;
            {
                std::lock_guard lock(engine.mutex);
                engine.words << english;
                first = engine.words.size() == 1;
            }
            if (first)
                engine.release.acquire();
        }
        void stop() override
        {
            std::lock_guard lock(engine.mutex);
            ++engine.stopCount;
        }

    private:
        HeldEngine& engine;
    };

    mutable std::mutex mutex;
    QStringList words;
    int stopCount = 0;
};

} // namespace

class tst_Speaker : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheLatestRequestWaitsForABusyEngine();
};

void tst_Speaker::onlyTheLatestRequestWaitsForABusyEngine()
{
    HeldEngine engine;
    const std::unique_ptr<speech::Speaker> speaker = speech::speakerOver(engine);
    speaker->say(QStringLiteral("apple"));
    QTRY_COMPARE(engine.said(), QStringList{QStringLiteral("apple")});

    speaker->say(QStringLiteral("banana"));
    speaker->say(QStringLiteral("cherry"));
    speaker->say(QStringLiteral("grape"));
    engine.release.release();
    QTRY_COMPARE(engine.said(), (QStringList{QStringLiteral("apple"), QStringLiteral("grape")}));

    // A request after the words are taken is seen only once every earlier one was: nothing
    // of the three came late.
    speaker->stop();
    QTRY_COMPARE(engine.stops(), 1);
    QCOMPARE(engine.said(), (QStringList{QStringLiteral("apple"), QStringLiteral("grape")}));
}

QTEST_GUILESS_MAIN(tst_Speaker)
#include "tst_Speaker.moc"
