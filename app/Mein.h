// The main window: picture buttons, the quiz surface and the quiz state.
#pragma once

#include "app/QuizArrays.h"
#include "app/QuizRandom.h"
#include "desktop/OnFirstUse.h"
#include "record/WordHistory.h"
#include "text/TextFile.h"
#include "text/TextFormat.h"
#include "wordlists/WordList.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <memory>

class QFileDialog;
class QLabel;
class QLineEdit;
class QStatusBar;
class DrillPronunciation;
class QToolButton;
class DrillSpeech;
class PictureButton;
class MnemonicLabel;
class StretchedPicture;

namespace Ui {
class TFormStart;
}

class TFormStart : public QMainWindow
{
    Q_OBJECT
public:
    TFormStart();
    ~TFormStart() override;

    // Controls of the stored layout, under their layout names.
    QStatusBar* StatusBar1;
    OnFirstUse<QFileDialog> OpenDialog1;
    QLineEdit* WordEdit;
    MnemonicLabel* LabelCount;
    MnemonicLabel* LabelMes;
    // Beneath the model answer: why the answer was wrong, where a reason can be told.
    MnemonicLabel* LabelHint;
    MnemonicLabel* LabelJapa;
    PictureButton* SpeedButton1;
    PictureButton* bt_Eiwa;
    PictureButton* SpeedButton4;
    QLabel* LabelJa;
    PictureButton* SpeedButton3;
    PictureButton* bt_Waei;
    // Starts the drill by ear; in the status bar, so that no control of the layout moves.
    QToolButton* bt_Kikitori;

    void FormCreate(QObject* Sender);
    void ShowHint(QObject* Sender);
    void btnReadMeClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    // Returns true when the key was consumed.
    bool WordEditKeyPress(QObject* Sender, char& Key);
    void bt_EiwaClick(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void TryAgain();
    void bt_WaeiClick(QObject* Sender);
    void bt_KikitoriClick(QObject* Sender);
    void Start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class QuizProbe; // lets tests read the quiz state

    void connectHandlers();
    void layOutBackground();

    void resetDrill();
    void showPrompt(int index);
    void dropDeck();
    QString wordText(const QByteArray& word) const;
    void showMissHint(const QString& answer, int index);
    void clearMissHint();
    // F2 in the answer box, それも正解 (MeinTakeBack.cpp): the last miss counted as a right
    // answer.
    void takeBackMiss();
    // The deck position whose miss F2 may take back; 0 when there is none.
    int missToTakeBack = 0;
    void endDrill();
    void writeScoreLine();
    // The history beside the word list (MeinHistory.cpp).
    QString historyFileName() const;
    // Puts the pairs to drill into the word list, asking first whether to drill only the due ones.
    // A list longer than the drill is dealt by need when it has a history; returns how many
    // pairs that deal chose from, or -1 when the list was not dealt by need.
    int offerReview();
    void takeListPairs(const std::vector<int>& positions);
    void updateHistory();
    void tellHistoryNotices(const QString& path, const wordhistory::UpdateResult& update);

    // The drill by ear, QuizMode 2 (MeinListening.cpp).
    void setUpListening();
    // The English word is what the learner answers: 和→英 and the drill by ear.
    bool answersInEnglish() const { return QuizMode != 0; }
    // The mode whose rules judge the answer: the drill by ear is judged as 和→英 is.
    int answerMode() const { return answersInEnglish() ? 1 : 0; }
    // Says, once in a run for each folder, where the record of a list in an unwritable folder
    // is kept.
    void tellWhereRecordIsKept();
    QSet<QString> recordFoldersTold;

    // Speech (MeinSpeech.cpp).
    void setUpSpeech();
    void speakPrompt(int index);
    QString englishOnScreen() const;
    // The recording of the English word in the package the list came from, or nothing.
    QByteArray recordingOf(const QString& english) const;
    DrillSpeech* drillSpeech = nullptr;
    DrillPronunciation* drillPronunciation = nullptr;
    // Reads the list WordFileName names into listPairs, and its first pairs into the word list;
    // tells whether it was longer than the arrays' room. A file that is no list is a failure,
    // with nothing of it kept.
    bool readChosenList();
    // A blank line that shifts the pairs of the list just read is told before the deal; true
    // when the user went to mend it in the editor, and nothing is dealt.
    bool mendBlankLineFirst();

    std::unique_ptr<Ui::TFormStart> ui;
    bool placedOnce = false;
    StretchedPicture* background = nullptr;

    // The quiz state.
    // Paths are native file names; the words themselves stay the bytes of their file, in the
    // format of the list the deck was dealt from.
    QString WordFileName;
    QString ScoreFileName;
    TextFile DataFile;
    QByteArray LineBuffer;
    WordArray DeckEnglish;
    WordArray DeckJapanese;
    FlagArray Dealt;
    int CurrentIndex = 0;
    int WordCount = 0;
    int MissCount = 0;
    int RetryCount = 0;
    int Retrying = 0;
    int QuizMode = 0;
    WordArray JapaneseWords;
    WordArray EnglishWords;
    // Every pair of the list read last, of which the word list holds those of one drill.
    std::vector<wordlists::WordPair> listPairs;
    // The English words of the list read last that have a recording in its package, as the
    // learner sees them → the package entry holding it.
    QHash<QString, QString> deckRecordings;
    WordArray MissJapanese;
    WordArray MissEnglish;
    // The words' encoding (Shift-JIS or UTF-8; a list in another encoding is held in UTF-8).
    TextFormat wordListFormat = classicFormat;
    // Deck positions missed at least once in the running drill, for the history: the counters
    // and miss records stay as they are.
    // Misses of each deck position in the running drill; one taken back with F2 is no longer
    // counted here.
    OneBasedArray<int> missesOf;
    // What the list file itself is written in: its score file is written the same way.
    TextFormat listFileFormat = classicFormat;
    // The first blank line of the list read that shifts its pairs, or 0.
    int blankLineShift = 0;
    // The deck was dealt from miss records: replayed, it is still a retry and logs nothing.
    bool deckIsRetry = false;
    // The whole list as read, before a review keeps only the due pairs: the history finds the
    // records of edited pairs by it. The deck holds only the due pairs when drillIsReview.
    std::vector<wordhistory::Pair> recordPairs;
    bool drillIsReview = false;
    // What the history had to say (a broken line, dates ahead of the clock) is said once a run.
    QSet<QString> historyNoticesTold;

    // Reseeded at every Start and TryAgain.
    QuizRandom random;
};

extern TFormStart* FormStart;

// The pictures the main window shows, for start-up to decode ahead of building it.
QStringList mainWindowPictures();
