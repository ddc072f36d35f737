// Speaking English aloud. The engine is loaded by a thread of its own at the first word said,
// so a start that says nothing loads nothing of it, and the caller never waits for it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class SpeechEngine;

namespace speech {

// The English a text holds, as a voice can say it: full-width letters and digits become their
// ASCII forms, and characters of other scripts (Japanese above all: no voice here speaks it)
// become spaces. Empty when no Latin letter or digit is left.
QString englishPart(const QString& text);

class Speaker
{
public:
    virtual ~Speaker() = default;
    // Says the text, cutting off whatever is still being said.
    virtual void say(const QString& english) = 0;
    virtual void stop() = 0;
    // Answers, on the user-interface thread and perhaps at once, why no word said now would be
    // heard: empty when words can be heard. A speaker that has said nothing yet gets ready to.
    virtual void whenReady(std::function<void(const QString& unheardReason)> answer)
    {
        answer(QString());
    }
    // Plays a recording of the English in place of the voice; the voice says it where the
    // recording cannot be played.
    virtual void play(const QByteArray& recording, const QString& english)
    {
        Q_UNUSED(recording);
        say(english);
    }
};

// The program's speaker: the engine in its plug-in, loaded at the first say().
Speaker& speaker();
// Puts another speaker in place of the engine's (tests record what would be said); null puts
// the engine's back. The caller keeps ownership.
void replaceSpeaker(Speaker* replacement);

// A speaker of its own over the given engine instead of the plug-in's, with the same thread and
// the same rule that only the latest request counts: tests hold the engine in the middle of a
// word to see what comes after. The engine must outlive the speaker.
std::unique_ptr<Speaker> speakerOver(const SpeechEngine& engine);

// Says the English part of the text; a text without one cuts off what is being said.
void say(const QString& text);
// Plays the recording of a word in place of saying it; without a recording, as say().
void play(const QByteArray& recording, const QString& text);
// Stops at once whatever is being said. Loads nothing when nothing was ever said.
void stop();
// Why no word said now would be heard, in Japanese for the user; empty when words can be heard.
// The first time it loads the engine and waits for it, a few seconds at most, taking no user
// input meanwhile.
QString unheardReason();

// Raised once, on the user-interface thread, when the first word said finds no engine that
// speaks; the reason is in Japanese, for the user.
class Notices : public QObject
{
    Q_OBJECT
public:
    static Notices& instance();

signals:
    void unavailable(const QString& reason);

private:
    using QObject::QObject;
};

} // namespace speech
