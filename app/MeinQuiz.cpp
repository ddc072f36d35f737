// The quiz operations of the main window: loading and dealing a word list, checking answers.
#include "app/Mein.h"

#include "app/AnswerAlternatives.h"
#include "app/AnswerHint.h"
#include "app/DictionaryHint.h"
#include "app/DrillPronunciation.h"
#include "app/DrillSpeech.h"
#include "app/LabelFit.h"
#include "app/MnemonicLabel.h"
#include "app/QuizDialogs.h"
#include "app/QuizRules.h"
#include "desktop/StatusNotice.h"
#include "devices/Beep.h"
#include "dictionary/Dictionary.h"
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
    int dealtByNeedFrom = -1;
    if (OpenDialog1->exec() == QDialog::Accepted) {
        WordFileName = OpenDialog1->selectedFiles().value(0);
        setWindowTitle(WordFileName);
        cut = readChosenList();
        // The hints of a miss and the pronunciation look words up: the dictionaries load now,
        // on their own thread, while the first question is read.
        dictionary::Dictionary::englishJapanese().prepare();
        if (QuizMode == 1)
            dictionary::Dictionary::japaneseEnglish().prepare();
        deckIsRetry = false;
        if (mendBlankLineFirst()) {
            cut = false;
        } else {
            dealtByNeedFrom = offerReview();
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
    if (dealtByNeedFrom > WordCount)
        tellDealtByNeed(this, WordCount, dealtByNeedFrom);
    else if (cut && dealtByNeedFrom < 0)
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
    missesOf = {};
    missToTakeBack = 0;
    drillSpeech->stop();
    drillPronunciation->clear();
    random.reseed(wallclock::millisecondsSinceMidnightUtc());
}

void TFormStart::showPrompt(int index)
{
    if (QuizMode == 2) {
        // Nothing of the English word is shown: the prompt only says that a word is to be heard.
        LabelJapa->setLiteralText(
            fitToLabel(*LabelJapa, QStringLiteral("♪ 聞こえた英単語は？（F5 でもう一度）")));
    } else {
        const QByteArray& word = QuizMode == 0 ? DeckEnglish[index] : DeckJapanese[index];
        LabelJapa->setLiteralText(fitToLabel(*LabelJapa, wordText(shownPart(word))));
    }
    speakPrompt(index);
}

void TFormStart::dropDeck()
{
    // After a failed open the caption names a list that was never read: a question left from
    // the last deck would be judged and logged under that name.
    WordCount = 0;
    listPairs.clear();
    recordPairs.clear();
    deckRecordings.clear();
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
    missToTakeBack = 0;
    const int k = CurrentIndex;
    const QByteArray& expected = answersInEnglish() ? DeckEnglish[k] : DeckJapanese[k];
    // The answer is compared in the list's own encoding; a typed character that encoding cannot
    // hold matches no word of the list.
    const QString typed = WordEdit->text();
    const std::optional<QByteArray> answer = textcodec::fromUnicode(typed, wordListFormat.encoding);
    if (answer && quiz::isAcceptedAnswer(answerMode(), *answer, expected, wordListFormat.encoding)) {
        CurrentIndex = k + 1;
        if (CurrentIndex <= WordCount)
            showPrompt(CurrentIndex);
    } else {
        messageBeep();
        LabelMes->setLiteralText(fitToLabel(*LabelMes, wordText(shownPart(expected)),
                                            QStringLiteral("( "), QStringLiteral(" )")));
        showMissHint(typed, k);
        // By ear, the meaning is the clue once the word was missed.
        if (QuizMode == 2)
            LabelJapa->setLiteralText(fitToLabel(*LabelJapa, wordText(shownPart(DeckJapanese[k])),
                                                 QStringLiteral("ヒント：")));
        if (answersInEnglish())
            drillSpeech->modelAnswerShown(wordText(shownPart(expected)));
        ++MissCount;
        ++missesOf[k];
        missToTakeBack = k;
        // Misses beyond the records' room are still counted, only not recorded for the retry.
        if (MissCount <= WordArray::last) {
            MissJapanese[MissCount] = DeckJapanese[k];
            MissEnglish[MissCount] = DeckEnglish[k];
        }
    }
    // The English answered, right or wrong, with how it sounds.
    if (answersInEnglish())
        drillPronunciation->show(wordText(shownPart(DeckEnglish[k])), true);
    WordEdit->clear();
    LabelCount->setText(quiz::counterText(CurrentIndex, WordCount));
    if (CurrentIndex > WordCount)
        endDrill();
    return true;
}

void TFormStart::showMissHint(const QString& answer, int index)
{
    const QByteArray& expected = answersInEnglish() ? DeckEnglish[index] : DeckJapanese[index];
    quiz::AnswerHint hint =
        quiz::answerHint(answerMode(), answer, expected, wordListFormat.encoding);
    // The dictionary's word for it, or the same word in the other kana script: a miss the
    // learner may well count as right, and F2 is there for that. Not by ear, where the word to
    // type is the one heard, not another of its meaning.
    if (hint.text.isEmpty() && QuizMode != 2) {
        hint.text = quiz::dictionaryHint(QuizMode, answer, DeckEnglish[index], DeckJapanese[index],
                                         wordListFormat.encoding, quiz::installedDictionaries());
        if (!hint.text.isEmpty())
            hint.text += QStringLiteral("（F2 それも正解）");
    }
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
