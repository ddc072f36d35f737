// What of the drill the main window says aloud.
#include "app/Mein.h"

#include "app/DrillPronunciation.h"
#include "app/DrillSpeech.h"
#include "app/LabelFit.h"
#include "app/MnemonicLabel.h"

#include <QStatusBar>

void TFormStart::setUpSpeech()
{
    drillSpeech = new DrillSpeech(
        *WordEdit, *StatusBar1, [this] { return englishOnScreen(); }, this);
    drillPronunciation = new DrillPronunciation(*centralWidget(), *StatusBar1, this);
}

void TFormStart::speakPrompt(int index)
{
    // A Japanese prompt is never said, and its English is not shown before it is answered.
    if (QuizMode == 0) {
        drillSpeech->promptShown(wordText(shownPart(DeckEnglish[index])));
        drillPronunciation->show(wordText(shownPart(DeckEnglish[index])), false);
    }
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
