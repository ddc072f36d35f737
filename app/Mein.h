// The main window: picture buttons, the quiz surface and the quiz state.
#pragma once

#include "app/QuizArrays.h"
#include "app/QuizRandom.h"
#include "desktop/OnFirstUse.h"
#include "text/TextFile.h"
#include "text/TextFormat.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QFileDialog;
class QLabel;
class QLineEdit;
class QStatusBar;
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
    void showMissHint(const QString& answer, const QByteArray& expected);
    void clearMissHint();
    void endDrill();
    void writeScoreLine();
    // The history beside the word list (MeinHistory.cpp).
    QString historyFileName() const;
    void offerReview();
    void updateHistory();

    // Speech (MeinSpeech.cpp).
    void setUpSpeech();
    void speakPrompt(int index);
    QString englishOnScreen() const;
    DrillSpeech* drillSpeech = nullptr;
    // Reads the list WordFileName names into the word list; tells whether it was cut at the
    // arrays' room. A file that is no list is a failure, with nothing of it kept.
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
    WordArray MissJapanese;
    WordArray MissEnglish;
    // The words' encoding (Shift-JIS or UTF-8; a list in another encoding is held in UTF-8).
    TextFormat wordListFormat = classicFormat;
    // Deck positions missed at least once in the running drill, for the history: the counters
    // and miss records stay as they are.
    FlagArray missedAtFirst;
    // What the list file itself is written in: its score file is written the same way.
    TextFormat listFileFormat = classicFormat;
    // The first blank line of the list read that shifts its pairs, or 0.
    int blankLineShift = 0;
    // The deck was dealt from miss records: replayed, it is still a retry and logs nothing.
    bool deckIsRetry = false;

    // Reseeded at every Start and TryAgain.
    QuizRandom random;
};

extern TFormStart* FormStart;

// The pictures the main window shows, for start-up to decode ahead of building it.
QStringList mainWindowPictures();
