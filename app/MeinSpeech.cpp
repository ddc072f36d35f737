// What of the drill the main window says aloud.
#include "app/Mein.h"

#include "app/DrillPronunciation.h"
#include "app/DrillSpeech.h"
#include "app/LabelFit.h"
#include "app/MnemonicLabel.h"
#include "wordlists/anki/EngineLoader.h"

#include <QStatusBar>

void TFormStart::setUpSpeech()
{
    drillSpeech = new DrillSpeech(
        *WordEdit, *StatusBar1, [this] { return englishOnScreen(); }, this);
    drillPronunciation = new DrillPronunciation(*centralWidget(), *StatusBar1, this);
    drillSpeech->setRecordings([this](const QString& english) { return recordingOf(english); });
}

QByteArray TFormStart::recordingOf(const QString& english) const
{
    const auto entry = deckRecordings.constFind(english);
    if (entry == deckRecordings.constEnd())
        return {};
    // Read from the package at each word said: nothing of it is kept on the disk, and the
    // memory holds no more than the one recording.
    QString reason;
    const anki::PackageEngine* engine = anki::packageEngine(reason);
    if (!engine)
        return {};
    return engine->recording(WordFileName, *entry).bytes;
}

void TFormStart::speakPrompt(int index)
{
    // A Japanese prompt is never said; the drill by ear says the English word it hides. Only
    // 英→和 shows the pronunciation with its prompt: the other two ask for the English word.
    if (QuizMode != 1)
        drillSpeech->promptShown(wordText(shownPart(DeckEnglish[index])));
    if (QuizMode == 0)
        drillPronunciation->show(wordText(shownPart(DeckEnglish[index])), false);
}

QString TFormStart::englishOnScreen() const
{
    if (CurrentIndex < 1 || CurrentIndex > WordCount)
        return {};
    // By ear the word is heard rather than seen: the repeat key says it at any time.
    if (QuizMode == 2)
        return wordText(shownPart(DeckEnglish[CurrentIndex]));
    // In the Japanese-to-English drill the English is on screen only as the model answer, which
    // stands in red from a miss until the next Enter.
    if (QuizMode == 1 && LabelMes->text().isEmpty())
        return {};
    return wordText(shownPart(DeckEnglish[CurrentIndex]));
}
