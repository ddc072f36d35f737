// What of the drill the main window says aloud.
#include "app/Mein.h"

#include "app/DrillSpeech.h"
#include "app/LabelFit.h"
#include "app/MnemonicLabel.h"
#include "wordlists/anki/EngineLoader.h"

#include <QStatusBar>

void TFormStart::setUpSpeech()
{
    drillSpeech = new DrillSpeech(
        *WordEdit, *StatusBar1, [this] { return englishOnScreen(); }, this);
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
    // A Japanese prompt is never said.
    if (QuizMode == 0)
        drillSpeech->promptShown(wordText(shownPart(DeckEnglish[index])));
}

QString TFormStart::englishOnScreen() const
{
    if (CurrentIndex < 1 || CurrentIndex > WordCount)
        return {};
    // In the Japanese-to-English drill the English is on screen only as the model answer, which
    // stands in red from a miss until the next Enter.
    if (QuizMode == 1 && LabelMes->text().isEmpty())
        return {};
    return wordText(shownPart(DeckEnglish[CurrentIndex]));
}
