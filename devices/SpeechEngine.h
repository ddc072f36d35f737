// What the speech plug-in offers: an English voice of a speech engine, opened on the thread
// that speaks. Only this header is shared with the plug-in, so the program itself links no
// speech library and a start that says nothing loads none.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <memory>

class SpeechOutput
{
public:
    virtual ~SpeechOutput() = default;
    // Says the text at once, cutting off whatever is still being said.
    virtual void say(const QString& english) = 0;
    virtual void stop() = 0;
    // Plays a recording of the English (an MP3, Ogg or WAV file's bytes) in place of saying it,
    // cutting off whatever is still being said; says it where the recording cannot be played.
    virtual void play(const QByteArray& recording, const QString& english)
    {
        Q_UNUSED(recording);
        say(english);
    }
};

class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;
    // An English voice, or null with the reason why none speaks here. May take a while (an
    // engine that connects to a daemon): the caller is never the user-interface thread.
    virtual std::unique_ptr<SpeechOutput> open(QString& reason) const = 0;
};

#define SpeechEngine_iid "invalid.lexiwren.SpeechEngine/2"
Q_DECLARE_INTERFACE(SpeechEngine, SpeechEngine_iid)
