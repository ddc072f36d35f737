#include "devices/RecordedSpeech.h"

#include <QAudioOutput>
#include <QDir>
#include <QMediaPlayer>
#include <QTemporaryFile>
#include <QUrl>
#include <utility>

namespace recordedspeech {
namespace {

class RecordedSpeech : public SpeechOutput
{
public:
    explicit RecordedSpeech(std::unique_ptr<SpeechOutput> voice) : voice(std::move(voice))
    {
        player.setAudioOutput(&output);
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &player,
                         [this](QMediaPlayer::Error, const QString&) { fallBack(); });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia)
                                 fallBack();
                         });
    }

    void say(const QString& english) override
    {
        stopRecording();
        voice->say(english);
    }

    void stop() override
    {
        stopRecording();
        voice->stop();
    }

    void play(const QByteArray& recording, const QString& english) override
    {
        voice->stop();
        stopRecording();
        // Qt's GStreamer backend plays no stream from memory here, only a file: the recording
        // goes to a private temporary file (owner-only, named by the program, never by the
        // package) that is gone when the next word is said or the program ends.
        file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                QStringLiteral("/lexiwren-recording-XXXXXX"));
        if (!file->open() || file->write(recording) != recording.size() || !file->flush()) {
            file.reset();
            voice->say(english);
            return;
        }
        fallback = english;
        player.setSource(QUrl::fromLocalFile(file->fileName()));
        player.play();
    }

private:
    void stopRecording()
    {
        fallback.clear();
        player.stop();
        player.setSource(QUrl());
        file.reset();
    }

    void fallBack()
    {
        // Once only, and never for a recording that was stopped.
        const QString english = std::exchange(fallback, QString());
        if (!english.isEmpty())
            voice->say(english);
    }

    std::unique_ptr<SpeechOutput> voice;
    QAudioOutput output;
    // Outlives the player that reads it.
    std::unique_ptr<QTemporaryFile> file;
    QMediaPlayer player;
    QString fallback;
};

} // namespace

std::unique_ptr<SpeechOutput> withRecordings(std::unique_ptr<SpeechOutput> voice)
{
    if (!voice)
        return voice;
    return std::make_unique<RecordedSpeech>(std::move(voice));
}

} // namespace recordedspeech
