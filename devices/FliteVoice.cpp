#include "devices/FliteVoice.h"

#include <flite/flite.h>

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

extern "C" {
// The voice libraries declare their registration in no header.
cst_voice* register_cmu_us_rms(const char* voxdir);
}

namespace {

// Below this a sample is the silence flite puts before every word (about 150 ms of it);
// the first louder sample is where the word begins.
constexpr int silence = 100;
// Kept before the word's first sound, so its onset is not clipped.
constexpr int leadMilliseconds = 10;
// What the sound server holds ahead: short, since every word is played as soon as it is made,
// and long enough for a busy machine.
constexpr qint64 bufferMicroseconds = 80000;

class FliteVoice : public SpeechOutput
{
public:
    explicit FliteVoice(cst_voice* voice) : voice(voice) {}

    ~FliteVoice() override
    {
        if (sink)
            sink->stop();
    }

    void say(const QString& english) override
    {
        stop();
        cst_wave* wave = flite_text_to_wave(english.toUtf8().constData(), voice);
        if (!wave)
            return;
        const int rate = wave->sample_rate;
        const int channels = wave->num_channels;
        const qsizetype count = qsizetype(wave->num_samples) * channels;
        qsizetype first = 0;
        while (first < count && std::abs(int(wave->samples[first])) <= silence)
            ++first;
        first =
            std::max<qsizetype>(0, first - qsizetype(rate) * channels * leadMilliseconds / 1000);
        first -= first % channels;
        samples = QByteArray(reinterpret_cast<const char*>(wave->samples + first),
                             (count - first) * qsizetype(sizeof(short)));
        delete_wave(wave);
        if (samples.isEmpty())
            return;
        play(rate, channels);
    }

    void stop() override
    {
        if (sink)
            sink->stop();
    }

private:
    void play(int rate, int channels)
    {
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setSampleRate(rate);
        format.setChannelCount(channels);
        // A sink of its own for every word: a sink started again asks the server for a buffer
        // sized by the one before, which shrank to a millisecond within a few words.
        if (sink)
            sink->stop();
        sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        sink->setBufferSize(format.bytesForDuration(bufferMicroseconds));
        // The sink reads the word as the sound server asks for it: nothing is pushed at a
        // stream that is not ready yet.
        buffer = std::make_unique<QBuffer>(&samples);
        buffer->open(QIODevice::ReadOnly);
        sink->start(buffer.get());
    }

    cst_voice* voice;
    QByteArray samples;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QAudioSink> sink;
};

} // namespace

namespace flitevoice {

std::unique_ptr<SpeechOutput> open(QString& reason)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        reason = QStringLiteral("flite: 音声の出力先がありません");
        return {};
    }
    // Registered once for the whole run: flite keeps the voice in a global of its own.
    static cst_voice* voice = [] {
        flite_init();
        return register_cmu_us_rms(nullptr);
    }();
    if (!voice) {
        reason = QStringLiteral("flite: 英語の声を読み込めません");
        return {};
    }
    return std::make_unique<FliteVoice>(voice);
}

} // namespace flitevoice
