// The end of a drill: the finish display, the score line and the retry offer.
#include "app/Mein.h"

#include "app/MnemonicLabel.h"
#include "app/QuizDialogs.h"
#include "app/QuizRules.h"
#include "desktop/StatusNotice.h"
#include "dialogs/FailureBox.h"
#include "record/RecordFiles.h"
#include "record/RecordHome.h"
#include "record/ScoreLines.h"
#include "record/WallClock.h"
#include "text/IoFailure.h"

#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>

void TFormStart::endDrill()
{
    LabelJapa->clear();
    WordEdit->setText(QStringLiteral("全問終了"));
    LabelCount->setText(quiz::missCaption(answerMode(), MissCount));
    // A review asks only the pairs that were due, the hard ones among them: its misses are
    // weighed against its questions.
    LabelMes->setText(drillIsReview && Retrying == 0 ? quiz::reviewVerdict(MissCount, WordCount)
                                                     : quiz::verdict(MissCount));
    // Only a drill begun from a list is logged, a retry drill never. A score that cannot be
    // written is told, and the drill ends as it would have: each word's record is still kept,
    // and the misses are still there to be drilled again.
    if (Retrying == 0) {
        try {
            writeScoreLine();
        } catch (const Failure& failure) {
            showFailureBox(quiz::scoreNotRecordedText(ScoreFileName, failure.text()));
        }
        updateHistory();
    }
    if (MissCount == 0)
        return;

    RetryCount = std::min(MissCount, WordArray::last);
    if (askRetry(this)) {
        TryAgain();
        MissCount = 0;
        CurrentIndex = 1;
        Retrying = 1;
        WordEdit->clear();
        showPrompt(1);
        LabelCount->setText(quiz::counterText(1, WordCount));
    } else {
        LabelJapa->clear();
        LabelCount->clear();
        LabelMes->clear();
        WordEdit->clear();
        MissCount = 0;
    }
}

void TFormStart::writeScoreLine()
{
    const QString beside = recordfiles::scoreFileOf(WordFileName);
    // A score file drilled as a word list would take its own line, which later reads as a
    // broken pair.
    if (beside == WordFileName) {
        ScoreFileName = beside;
        statusnotice::post(
            *StatusBar1,
            QStringLiteral("成績ファイルを単語リストとして使っているため、成績は記録しません"));
        return;
    }
    ScoreFileName = recordhome::placeOf(beside);
    recordhome::makeRoomFor(ScoreFileName);
    scorelines::addLine(DataFile, ScoreFileName, listFileFormat, [this](TextEncoding encoding) {
        return scorelines::formatLine(QLocale::system(), wallclock::today(), QuizMode, MissCount,
                                      WordCount, encoding);
    });
    if (ScoreFileName != beside)
        tellWhereRecordIsKept();
}
