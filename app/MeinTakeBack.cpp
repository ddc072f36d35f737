// それも正解 (F2): after a miss the learner may count the answer as right, where the list's word
// was not the only right one. The miss leaves the counters, the score line and the miss
// records, the history records the word as known, and the drill goes on as after a right answer.
#include "app/Mein.h"

#include "app/DrillSpeech.h"
#include "app/MnemonicLabel.h"
#include "app/QuizRules.h"
#include "desktop/StatusNotice.h"

#include <QLineEdit>
#include <QStatusBar>

void TFormStart::takeBackMiss()
{
    const int k = CurrentIndex;
    // Only the miss just made, while its question is still asked.
    if (missToTakeBack == 0 || missToTakeBack != k || k > WordCount || MissCount < 1)
        return;
    missToTakeBack = 0;
    // The miss was the last one recorded; with it gone the record falls out of the retry.
    if (MissCount <= WordArray::last) {
        MissJapanese[MissCount].clear();
        MissEnglish[MissCount].clear();
    }
    --MissCount;
    --missesOf[k];
    drillSpeech->stop();
    LabelMes->clear();
    clearMissHint();
    WordEdit->clear();
    statusnotice::post(*StatusBar1, QStringLiteral("それも正解として数えました（F2）"));
    CurrentIndex = k + 1;
    if (CurrentIndex <= WordCount)
        showPrompt(CurrentIndex);
    LabelCount->setText(quiz::counterText(CurrentIndex, WordCount));
    if (CurrentIndex > WordCount)
        endDrill();
}
