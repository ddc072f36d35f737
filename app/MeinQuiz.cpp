// The quiz operations of the main window: loading and dealing a word list, checking answers.
#include "app/Mein.h"

#include "app/AnswerHint.h"
#include "app/DrillSpeech.h"
#include "app/LabelFit.h"
#include "app/MnemonicLabel.h"
#include "app/QuizDialogs.h"
#include "app/QuizRules.h"
#include "desktop/StatusNotice.h"
#include "devices/Beep.h"
#include "record/WallClock.h"
#include "text/TextCodec.h"

#include <QFileDialog>
#include <QLineEdit>

void TFormStart::Start()
{
    // The drill in progress is given up before the dialog, whatever the user does in it, and
    // what was told of it with it.
    resetDrill();
    statusnotice::clear(*StatusBar1);
    Retrying = 0;

    bool cut = false;
    if (OpenDialog1->exec() == QDialog::Accepted) {
        WordFileName = OpenDialog1->selectedFiles().value(0);
        setWindowTitle(WordFileName);
        cut = readChosenList();
        deckIsRetry = false;
        if (mendBlankLineFirst()) {
            cut = false;
        } else {
            offerReview();
            quiz::deal(WordCount, EnglishWords, JapaneseWords, Dealt, DeckEnglish, DeckJapanese,
                       random);
        }
    } else {
        Retrying = deckIsRetry ? 1 : 0;
    }
    WordEdit->setFocus();
    // With no pair there is no question: an empty deck entry, or a word left over from an
    // earlier deal, would look like one.
    if (WordCount > 0)
        showPrompt(1);
    else
        LabelJapa->clear();
    LabelCount->setText(quiz::counterText(1, WordCount));
    if (cut)
        tellListWasCut(this);
}

void TFormStart::TryAgain()
{
    resetDrill();
    for (int i = 1; i <= RetryCount; ++i) {
        EnglishWords[i] = MissEnglish[i];
        JapaneseWords[i] = MissJapanese[i];
    }
    WordCount = RetryCount;
    quiz::deal(WordCount, EnglishWords, JapaneseWords, Dealt, DeckEnglish, DeckJapanese, random);
    deckIsRetry = true;
    WordEdit->setFocus();
    LabelCount->setText(quiz::counterText(1, WordCount));
}

void TFormStart::resetDrill()
{
    WordEdit->clear();
    LabelMes->clear();
    clearMissHint();
    CurrentIndex = 1;
    MissCount = 0;
    missedAtFirst = {};
    drillSpeech->stop();
    random.reseed(wallclock::millisecondsSinceMidnightUtc());
}

void TFormStart::showPrompt(int index)
{
    const QByteArray& word = QuizMode == 0 ? DeckEnglish[index] : DeckJapanese[index];
    LabelJapa->setLiteralText(fitToLabel(*LabelJapa, wordText(shownPart(word))));
    speakPrompt(index);
}

void TFormStart::dropDeck()
{
    // After a failed open the caption names a list that was never read: a question left from
    // the last deck would be judged and logged under that name.
    WordCount = 0;
    deckIsRetry = false;
    LabelJapa->clear();
    LabelCount->setText(quiz::counterText(1, WordCount));
}

QString TFormStart::wordText(const QByteArray& word) const
{
    return textcodec::toUnicode(word, wordListFormat.encoding);
}

bool TFormStart::WordEditKeyPress(QObject*, char& Key)
{
    if (Key != 13)
        return false;
    Key = 0;
    // Before any list, after an empty one and after a finished drill there is nothing to answer:
    // the Enter is swallowed and changes nothing.
    if (CurrentIndex < 1 || CurrentIndex > WordCount)
        return true;

    LabelMes->clear();
    clearMissHint();
    const int k = CurrentIndex;
    const QByteArray& expected = QuizMode == 1 ? DeckEnglish[k] : DeckJapanese[k];
    // The answer is compared in the list's own encoding; a typed character that encoding cannot
    // hold matches no word of the list.
    const QString typed = WordEdit->text();
    const std::optional<QByteArray> answer = textcodec::fromUnicode(typed, wordListFormat.encoding);
    if (answer && quiz::isRightAnswer(QuizMode, *answer, expected, wordListFormat.encoding)) {
        CurrentIndex = k + 1;
        if (CurrentIndex <= WordCount)
            showPrompt(CurrentIndex);
    } else {
        messageBeep();
        LabelMes->setLiteralText(fitToLabel(*LabelMes, wordText(shownPart(expected)),
                                            QStringLiteral("( "), QStringLiteral(" )")));
        showMissHint(typed, expected);
        if (QuizMode == 1)
            drillSpeech->modelAnswerShown(wordText(shownPart(expected)));
        ++MissCount;
        missedAtFirst[k] = 1;
        // Misses beyond the records' room are still counted, only not recorded for the retry.
        if (MissCount <= WordArray::last) {
            MissJapanese[MissCount] = DeckJapanese[k];
            MissEnglish[MissCount] = DeckEnglish[k];
        }
    }
    WordEdit->clear();
    LabelCount->setText(quiz::counterText(CurrentIndex, WordCount));
    if (CurrentIndex > WordCount)
        endDrill();
    return true;
}

void TFormStart::showMissHint(const QString& answer, const QByteArray& expected)
{
    const quiz::AnswerHint hint =
        quiz::answerHint(QuizMode, answer, expected, wordListFormat.encoding);
    LabelHint->setLiteralText(fitToLabel(*LabelHint, hint.text));
    LabelMes->setAccessibleDescription(hint.text);
    // Marks belong to the model answer as it stands whole; one cut short by "…" gets none.
    const QString prefix = QStringLiteral("( ");
    if (!hint.marked.isEmpty() &&
        LabelMes->shownText() == prefix + wordText(expected) + QStringLiteral(" )")) {
        QList<qsizetype> marks;
        for (qsizetype at : hint.marked)
            marks.append(prefix.size() + at);
        LabelMes->setMarkedCharacters(marks);
    }
}

void TFormStart::clearMissHint()
{
    LabelHint->clear();
    LabelMes->setAccessibleDescription(QString());
    LabelMes->setMarkedCharacters({});
}
