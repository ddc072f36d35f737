// Whole drills through the real main window: the real file dialog answered by typing a path,
// answers typed into the answer box, the real retry question and error boxes.
#include "DrillWindow.h"
#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "desktop/AppTitle.h"
#include "devices/Beep.h"
#include "record/WallClock.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using testfiles::readAll;
using testfiles::shiftJisList;
using testfiles::writeAll;

QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

const QByteArray eiwa = QByteArray("\x89\x70\x98\x61 = "); // 英和 =
const QByteArray waei = QByteArray("\x98\x61\x89\x70 = "); // 和英 =
const QByteArray perfectMark = QByteArray("  \x81\x9D");   // ◎

struct BoxSeen
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

ModalAnswerer::Action acceptBox(BoxSeen* seen)
{
    return [seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return ModalAnswerer::reject(w);
        seen->text = box->text();
        seen->icon = box->icon();
        QTest::keyClick(box, Qt::Key_Return);
    };
}

} // namespace

class tst_Drill : public QObject, public DrillWindow
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void japaneseToEnglishDrillWithRetry();
    void englishToJapaneseDrillDeclinedThenAgain();
    void scoreFileTail_data();
    void scoreFileTail();
    void scoreFileThatCannotBeWrittenIsNamedAndTheRetryStillComes_data();
    void scoreFileThatCannotBeWrittenIsNamedAndTheRetryStillComes();
    void missingWordList();
    void onlyRegularFilesAreRead();
    void longWordsAreElidedInTheLabels();
    void failedReadClosesTheFileBeforeTheErrorBox();
    void enterWithNoPendingQuestion();
    void cancelledDialog();
    void longListIsCutWithANotice_data();
    void longListIsCutWithANotice();
    void openDialogOffersAnkiDecks();
    void missesBeyondTheRecordsAreCountedNotRecorded();
    void unencodableAnswerIsWrong();
    void utf8ListDrillsInBothDirections();
    void shiftJisAnswersAreWholeCharactersAndMissesSayWhy();
    void everyKindOfListDrills_data();
    void everyKindOfListDrills();
    void fileThatIsNoListGivesAMessage();
    void listAboveTheSizeLimitIsRefusedUnread();
    void largeListIsReadOffTheWindowsThread();
    void headerRowIsNoQuestionAndTheStatusBarSaysSo();
    void listWithEmptySidesFinishes_data();
    void listWithEmptySidesFinishes();
    void ampersandInAWordIsShownAsWritten();
    void replayedRetryDeckWritesNoScoreLine();
    void scoreFileDrilledAsAListWritesNothingToItself();
    void firstKeyIsNotLostToTheFileNameSuggestions();
    void onlyAPlainEnterJudgesAndAltNeverTypes();

private:
    void type(const QString& text);
    void enter();
    void answerRight();

    QString mountPoint;
};

void tst_Drill::initTestCase()
{
    // Score lines carry the Japanese short date, fixed here to a known day.
    QCOMPARE(QLocale::system().name(), QStringLiteral("ja_JP"));
    wallclock::fixToday(QDate(1999, 10, 15));
}

void tst_Drill::init()
{
    openWindow();
}

void tst_Drill::cleanup()
{
    if (!mountPoint.isEmpty()) {
        ::umount(QFile::encodeName(mountPoint).constData());
        mountPoint.clear();
    }
    closeWindow();
}

void tst_Drill::type(const QString& text)
{
    typeInto(form->WordEdit, text);
}

void tst_Drill::enter()
{
    QTest::keyClick(form->WordEdit, Qt::Key_Return);
}

void tst_Drill::answerRight()
{
    type(probe->expectedText());
    enter();
}

void tst_Drill::japaneseToEnglishDrillWithRetry()
{
    const QString list =
        writeList(QStringLiteral("words.txt"),
                  shiftJisList({{"apple", "りんご"}, {"pear", "なし"}, {"grape", "ぶどう"}}));
    const QString scoreFile = dir->filePath(QStringLiteral("words.scr"));

    startDrill(form->bt_Waei, list);
    QCOMPARE(modals->seen, QStringList{"QFileDialog"});
    QCOMPARE(form->windowTitle(), list);
    QCOMPARE(probe->quizMode(), 1);
    QCOMPARE(probe->wordCount(), 3);
    QByteArrayList dealt{probe->deckEnglish(1), probe->deckEnglish(2), probe->deckEnglish(3)};
    std::sort(dealt.begin(), dealt.end());
    QCOMPARE(dealt, (QByteArrayList{"apple", "grape", "pear"}));
    QCOMPARE(form->LabelJapa->text(), probe->prompt(1));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/3)"));

    // Two wrong answers to the first question: each beeps, shows the model answer and leaves a
    // record of its own, and the same question is asked again.
    const QByteArray missed = probe->deckEnglish(1);
    const QByteArray missedJapanese = probe->deckJapanese(1);
    const int beeps = beepCount();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        type(QStringLiteral("wrong"));
        enter();
        QCOMPARE(beepCount(), beeps + attempt);
        QCOMPARE(form->LabelMes->text(), "( " + sjis::toUnicode(missed) + " )");
        QCOMPARE(probe->missCount(), attempt);
        QCOMPARE(probe->missEnglish(attempt), missed);
        QCOMPARE(probe->missJapanese(attempt), missedJapanese);
        QCOMPARE(probe->currentIndex(), 1);
        QCOMPARE(form->LabelJapa->text(), probe->prompt(1));
        QCOMPARE(form->WordEdit->text(), QString());
        QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/3)"));
    }

    // Upper case is as good as lower case, and editing keys reach the box.
    type(QString::fromLatin1(missed.toUpper()) + "x");
    QTest::keyClick(form->WordEdit, Qt::Key_Backspace);
    enter();
    QCOMPARE(beepCount(), beeps + 2);
    QCOMPARE(form->LabelMes->text(), QString());
    QCOMPARE(probe->currentIndex(), 2);
    QCOMPARE(form->LabelJapa->text(), probe->prompt(2));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(2/3)"));
    answerRight();
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(3/3)"));

    // The finish display stands behind the retry question.
    QStringList behind;
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title, question, defaultButton, escapeButton;
    QStringList buttons;
    QPoint where;
    QByteArray scoreWhileAsking;
    modals->then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return ModalAnswerer::reject(w);
        behind = QStringList{form->LabelJapa->text(), form->WordEdit->text(),
                             form->LabelCount->text(), form->LabelMes->text()};
        icon = box->icon();
        title = box->windowTitle();
        question = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        where = box->pos();
        scoreWhileAsking = readAll(scoreFile);
        QTest::keyClick(box, Qt::Key_Return);
    });
    answerRight();
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(behind, (QStringList{"", "全問終了", "(ミスタイプ数 = 2)",
                                  "ミスはほんの少し、ゴールはすぐそこですよ"}));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(title, applicationTitle());
    QCOMPARE(question, QStringLiteral("間違えた問題に再度チャレンジしますか？"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"いいえ(&N)", "はい(&Y)"}));
    QCOMPARE(defaultButton, QStringLiteral("はい(&Y)"));
    QCOMPARE(escapeButton, QStringLiteral("いいえ(&N)"));
    QCOMPARE(where, QPoint(400, 440));
    const QByteArray line = "1999/10/15" + waei + "2/3\r\n";
    QCOMPARE(scoreWhileAsking, line);

    // Yes: the word missed twice is asked twice.
    QCOMPARE(probe->retrying(), 1);
    QCOMPARE(probe->retryCount(), 2);
    QCOMPARE(probe->wordCount(), 2);
    QCOMPARE(probe->currentIndex(), 1);
    QCOMPARE(probe->missCount(), 0);
    QCOMPARE(probe->deckEnglish(1), missed);
    QCOMPARE(probe->deckEnglish(2), missed);
    QCOMPARE(form->LabelJapa->text(), sjis::toUnicode(missedJapanese));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/2)"));
    QCOMPARE(form->LabelMes->text(), QString());
    QCOMPARE(form->WordEdit->text(), QString());
    QCOMPARE(form->windowTitle(), list);

    // A retry drill without a miss: the perfect verdict, no score line, no offer.
    answerRight();
    answerRight();
    QCOMPARE(modals->seen.size(), 2);
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(ミスタイプ数 = 0)"));
    QCOMPARE(form->LabelMes->text(), QStringLiteral("全問正解です。やったね！新しい問題へGo! "));
    QCOMPARE(readAll(scoreFile), line);
}

void tst_Drill::englishToJapaneseDrillDeclinedThenAgain()
{
    const QString list =
        writeList(QStringLiteral("単語.txt"),
                  shiftJisList({{"apple", "りんご"}, {"pear", "なし"}, {"grape", "ぶどう"}}));
    const QString scoreFile = dir->filePath(QStringLiteral("単語.scr"));
    const QByteArray earlier = "1999/10/01" + eiwa + "0/3" + perfectMark + "\r\n";
    writeAll(scoreFile, earlier);

    startDrill(form->bt_Eiwa, list);
    QCOMPARE(probe->quizMode(), 0);
    QCOMPARE(form->LabelJapa->text(), QString::fromLatin1(probe->deckEnglish(1)));

    type(QStringLiteral("ちがう"));
    enter();
    QCOMPARE(probe->missCount(), 1);
    QCOMPARE(form->LabelMes->text(), "( " + sjis::toUnicode(probe->deckJapanese(1)) + " )");
    // Any piece of the Japanese side is right.
    type(probe->expectedText().right(1));
    enter();
    QCOMPARE(probe->currentIndex(), 2);
    answerRight();
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(3/3)"));

    QStringList behind;
    modals->then([&](QWidget* w) {
        behind = QStringList{form->LabelCount->text(), form->LabelMes->text()};
        QTest::keyClick(w, Qt::Key_Escape);
    });
    answerRight();
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(behind,
             (QStringList{"(ちょっと怪しい = 1)", "ミスはほんの少し、ゴールはすぐそこですよ"}));
    const QByteArray line = "1999/10/15" + eiwa + "1/3\r\n";
    QCOMPARE(readAll(scoreFile), earlier + line);

    // No: a blank display and no miss left, and an Enter there does nothing.
    for (const QString& text : {form->LabelJapa->text(), form->LabelCount->text(),
                                form->LabelMes->text(), form->WordEdit->text()})
        QCOMPARE(text, QString());
    QCOMPARE(probe->missCount(), 0);
    QCOMPARE(probe->retrying(), 0);
    const int beeps = beepCount();
    enter();
    QCOMPARE(beepCount(), beeps);
    QCOMPARE(form->LabelMes->text(), QString());
    QCOMPARE(form->LabelCount->text(), QString());

    // A fresh drill of the same list logs its own line.
    startDrill(form->bt_Eiwa, list);
    for (int k = 1; k <= 3; ++k)
        answerRight();
    QCOMPARE(modals->seen.size(), 3);
    QCOMPARE(readAll(scoreFile),
             earlier + line + "1999/10/15" + eiwa + "0/3" + perfectMark + "\r\n");
}

void tst_Drill::scoreFileTail_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("kept");

    const QByteArray lines = "1999/10/01" + waei + "0/1" + perfectMark + "\r\nold line\r\n";
    const QByteArray farBack = "a\x1A" + QByteArray(200, 'b') + "\r\n";
    QTest::addRow("absent") << false << QByteArray() << QByteArray();
    QTest::addRow("earlier lines") << true << lines << lines;
    QTest::addRow("0x1A at the end") << true << lines + "\x1A" << lines;
    QTest::addRow("0x1A within the last 128 bytes")
        << true << lines + "\x1Atail\x1A" + "more" << lines;
    QTest::addRow("0x1A before the last 128 bytes") << true << farBack << farBack;
}

void tst_Drill::scoreFileTail()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, kept);

    const QString list = writeList(QStringLiteral("one.txt"), shiftJisList({{"apple", "りんご"}}));
    const QString scoreFile = dir->filePath(QStringLiteral("one.scr"));
    if (exists)
        writeAll(scoreFile, before);
    startDrill(form->bt_Waei, list);
    answerRight();
    QCOMPARE(modals->seen, QStringList{"QFileDialog"});
    QCOMPARE(readAll(scoreFile), kept + "1999/10/15" + waei + "0/1" + perfectMark + "\r\n");
}

void tst_Drill::scoreFileThatCannotBeWrittenIsNamedAndTheRetryStillComes_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QByteArray>("oldScore");
    QTest::addColumn<QString>("message");
    // The failure's own text follows the name of the score file, which a learner would
    // otherwise take for the word list.
    QTest::addRow("folder in its place")
        << false << QByteArray() << "ファイルへのアクセスが拒否されました.";
    QTest::addRow("full disk") << true << QByteArray() << "ディスクがいっぱいです.";
    // The old file's last page has room for the first ten bytes of the line, and no more: the
    // line goes in whole or not at all.
    QTest::addRow("full disk, ten bytes left in the old score file")
        << true << QByteArray(4096 - 10, 'o') << "ディスクがいっぱいです.";
}

void tst_Drill::scoreFileThatCannotBeWrittenIsNamedAndTheRetryStillComes()
{
    QFETCH(bool, fullDisk);
    QFETCH(QByteArray, oldScore);
    QFETCH(QString, message);

    QString folder = dir->path();
    if (fullDisk) {
        folder = dir->filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkdir(folder));
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("a small tmpfs needs root");
        mountPoint = folder;
    }
    const QString list = folder + QStringLiteral("/one.txt");
    writeAll(list, shiftJisList({{"apple", "りんご"}}));
    const QString scoreFile = folder + QStringLiteral("/one.scr");
    if (!oldScore.isEmpty())
        writeAll(scoreFile, oldScore);
    if (fullDisk) {
        QFile filler(folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    } else {
        QVERIFY(QDir().mkdir(folder + QStringLiteral("/one.scr")));
    }

    startDrill(form->bt_Waei, list);
    type(QStringLiteral("wrong"));
    enter();
    BoxSeen box;
    modals->then(acceptBox(&box));
    // The drill goes on as if the line had been written: the miss is offered again, over the
    // finish display.
    QStringList behind;
    QString question;
    modals->then([&](QWidget* w) {
        behind =
            QStringList{form->WordEdit->text(), form->LabelCount->text(), form->LabelMes->text()};
        if (auto* retry = qobject_cast<QMessageBox*>(w))
            question = retry->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    answerRight();

    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox", "QMessageBox"}));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, "成績ファイル " + scoreFile + " に記録できませんでした: " + message);
    QCOMPARE(question, QStringLiteral("間違えた問題に再度チャレンジしますか？"));
    QCOMPARE(behind, (QStringList{"全問終了", "(ミスタイプ数 = 1)",
                                  "ミスはほんの少し、ゴールはすぐそこですよ"}));
    QCOMPARE(probe->retryCount(), 1);
    QCOMPARE(probe->missCount(), 0);
    QVERIFY(!probe->dataFileOpen());
    // No part of the line stays to be joined by the next one.
    if (fullDisk)
        QCOMPARE(readAll(scoreFile), oldScore);
    // Each word's record does not hang on the score line.
    else
        QVERIFY(readAll(folder + QStringLiteral("/one.hst")).contains("apple\t"));
}

void tst_Drill::missingWordList()
{
    const QString list = writeList(QStringLiteral("words.txt"),
                                   shiftJisList({{"apple", "りんご"}, {"pear", "なし"}}));
    startDrill(form->bt_Waei, list);
    answerRight();

    const QString missing = dir->filePath(QStringLiteral("missing.txt"));
    BoxSeen box;
    startDrill(form->bt_Waei, missing, {acceptBox(&box)});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QFileDialog", "QMessageBox"}));
    QCOMPARE(box.text, QStringLiteral("ファイルが見つかりません."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // The path is taken before the file is opened, and no question of the old list is left
    // pending under the new name.
    QCOMPARE(probe->wordFileName(), missing);
    QCOMPARE(form->windowTitle(), missing);
    QCOMPARE(probe->wordCount(), 0);
    QCOMPARE(form->LabelJapa->text(), QString());
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
    QVERIFY(!probe->dataFileOpen());

    // The old deck's next word typed and entered: nothing is judged, nothing written.
    const int beeps = beepCount();
    type(QStringLiteral("pear"));
    enter();
    type(QStringLiteral("apple"));
    enter();
    QCOMPARE(beepCount(), beeps);
    QCOMPARE(form->LabelMes->text(), QString());
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("missing.scr"))));
}

void tst_Drill::onlyRegularFilesAreRead()
{
    // Opened for reading, a pipe would hold the window until another program wrote to it.
    const QString pipe = dir->filePath(QStringLiteral("pipe.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    BoxSeen box;
    startDrill(form->bt_Waei, pipe, {acceptBox(&box)});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text,
             QStringLiteral("ファイル %1 は通常のファイルではないため開けません.").arg(pipe));
    QCOMPARE(probe->wordCount(), 0);
    QVERIFY(!probe->dataFileOpen());
}

void tst_Drill::longWordsAreElidedInTheLabels()
{
    // A label lays out all the text it is given, at every change and repaint: a word of
    // millions of characters froze the drill for seconds.
    const QByteArray english(1000 * 1000, 'a');
    QByteArray japanese;
    for (int k = 0; k < 500 * 1000; ++k)
        japanese += sj("あ");
    const QString list = writeList(QStringLiteral("long.txt"), english + "\r\n" + japanese);
    startDrill(form->bt_Waei, list);
    QCOMPARE(probe->wordCount(), 1);
    type(QStringLiteral("wrong"));
    enter();
    QCOMPARE(probe->missCount(), 1);

    const QString prompt = form->LabelJapa->text();
    const QString model = form->LabelMes->text();
    QVERIFY2(prompt.startsWith(QStringLiteral("ああ")) && prompt.endsWith(QChar(0x2026)),
             qPrintable(prompt));
    QVERIFY2(model.startsWith(QStringLiteral("( aa")) && model.endsWith(QStringLiteral("… )")),
             qPrintable(model));
    for (const QLabel* label :
         {static_cast<QLabel*>(form->LabelJapa), static_cast<QLabel*>(form->LabelMes)})
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
}

void tst_Drill::failedReadClosesTheFileBeforeTheErrorBox()
{
    // Reading the process's own memory at offset 0 opens fine and fails with EIO.
    bool openBehindTheBox = true;
    BoxSeen box;
    startDrill(form->bt_Waei, QStringLiteral("/proc/self/mem"), {[&](QWidget* w) {
                   openBehindTheBox = probe->dataFileOpen();
                   acceptBox (&box)(w);
               }});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(box.text, QStringLiteral("I/O エラー (5)"));
    QVERIFY(!openBehindTheBox);
    QCOMPARE(probe->wordCount(), 0);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
}

void tst_Drill::enterWithNoPendingQuestion()
{
    const int beeps = beepCount();
    type(QStringLiteral("abc"));
    enter();
    QCOMPARE(beepCount(), beeps);
    QCOMPARE(probe->missCount(), 0);
    QCOMPARE(form->LabelMes->text(), QString());
    QCOMPARE(form->LabelCount->text(), QString());
    form->WordEdit->clear();

    // After a finished drill: nothing more is written.
    const QString list = writeList(QStringLiteral("one.txt"), shiftJisList({{"apple", "りんご"}}));
    const QString scoreFile = dir->filePath(QStringLiteral("one.scr"));
    startDrill(form->bt_Waei, list);
    answerRight();
    const QByteArray logged = readAll(scoreFile);
    type(QStringLiteral("apple"));
    enter();
    QCOMPARE(readAll(scoreFile), logged);
    QCOMPARE(beepCount(), beeps);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(ミスタイプ数 = 0)"));
    QCOMPARE(probe->currentIndex(), 2);

    // An empty list shows no question, not the word the last deal left in the deck.
    const QString empty = writeList(QStringLiteral("empty.txt"), QByteArray());
    startDrill(form->bt_Waei, empty);
    QCOMPARE(probe->wordCount(), 0);
    QCOMPARE(form->LabelJapa->text(), QString());
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
    enter();
    QCOMPARE(beepCount(), beeps);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
    QCOMPARE(form->LabelMes->text(), QString());
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("empty.scr"))));
    QCOMPARE(modals->seen.size(), 2);
}

void tst_Drill::cancelledDialog()
{
    auto cancel = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };
    const QString caption = form->windowTitle();
    modals->then(cancel);
    QTest::mouseClick(form->bt_Eiwa, Qt::LeftButton);
    QCOMPARE(probe->wordFileName(), QString());
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
    QCOMPARE(form->LabelJapa->text(), QString());

    // In the middle of a drill: the same deck from its first question, from the other side.
    const QString list =
        writeList(QStringLiteral("words.txt"),
                  shiftJisList({{"apple", "りんご"}, {"pear", "なし"}, {"grape", "ぶどう"}}));
    startDrill(form->bt_Eiwa, list);
    answerRight();
    type(QStringLiteral("x"));
    enter();
    QCOMPARE(probe->missCount(), 1);
    const QByteArrayList deck{probe->deckJapanese(1), probe->deckJapanese(2),
                              probe->deckJapanese(3)};
    modals->then(cancel);
    QTest::mouseClick(form->bt_Waei, Qt::LeftButton);
    QCOMPARE(modals->seen.size(), 3);
    QCOMPARE(
        (QByteArrayList{probe->deckJapanese(1), probe->deckJapanese(2), probe->deckJapanese(3)}),
        deck);
    QCOMPARE(probe->quizMode(), 1);
    QCOMPARE(probe->currentIndex(), 1);
    QCOMPARE(probe->missCount(), 0);
    QCOMPARE(form->LabelJapa->text(), sjis::toUnicode(deck[0]));
    QCOMPARE(form->LabelMes->text(), QString());
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/3)"));
    QCOMPARE(form->windowTitle(), list);
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("words.scr"))));
}

void tst_Drill::longListIsCutWithANotice_data()
{
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("noticed");
    QTest::addRow("100 pairs, all dealt") << 100 << false;
    QTest::addRow("101 pairs, the first 100 dealt") << 101 << true;
}

void tst_Drill::longListIsCutWithANotice()
{
    QFETCH(int, pairs);
    QFETCH(bool, noticed);
    QByteArray bytes;
    for (int k = 1; k <= pairs; ++k)
        bytes += "word" + QByteArray::number(k) + "\r\n" + sj("単語") + "\r\n";
    const QString list = writeList(QStringLiteral("long.txt"), bytes);
    QString counterBehind;
    BoxSeen box;
    startDrill(form->bt_Waei, list, {[&](QWidget* w) {
                   counterBehind = form->LabelCount->text();
                   acceptBox (&box)(w);
               }});
    if (noticed) {
        QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
        QCOMPARE(box.text, QStringLiteral("この単語ファイルには100組を超える単語があります。"
                                          "最初の100組だけを出題します。"));
        QCOMPARE(counterBehind, QStringLiteral("(1/100)"));
    } else {
        QCOMPARE(modals->seen, (QStringList{"QFileDialog"}));
    }
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/100)"));
    QCOMPARE(probe->wordCount(), 100);
    QByteArrayList dealt;
    for (int k = 1; k <= 100; ++k)
        dealt << probe->deckEnglish(k);
    QVERIFY(!dealt.contains("word101"));
    QVERIFY(dealt.contains("word100"));
}

void tst_Drill::openDialogOffersAnkiDecks()
{
    // Decks are chosen with the other lists by default, and on their own.
    const QStringList filters = form->OpenDialog1->nameFilters();
    QVERIFY2(filters.value(0).contains(QLatin1String("*.kvtml *.apkg *.colpkg")),
             qPrintable(filters.join(u'|')));
    QVERIFY(std::any_of(filters.begin(), filters.end(), [](const QString& filter) {
        return filter.startsWith(QStringLiteral("Anki のデッキ(*.apkg *.colpkg)"));
    }));
}

void tst_Drill::missesBeyondTheRecordsAreCountedNotRecorded()
{
    // The deal's order is fixed, so which word comes first is known at every run.
    wallclock::fixMillisecondsSinceMidnightUtc(12345678);
    const auto clockBack = qScopeGuard([] { wallclock::fixMillisecondsSinceMidnightUtc({}); });
    const QString list =
        writeList(QStringLiteral("two.txt"), shiftJisList({{"apple", "りんご"}, {"pear", "なし"}}));
    startDrill(form->bt_Waei, list);
    const QByteArray first = probe->deckEnglish(1);
    const QByteArray second = probe->deckEnglish(2);
    const int beeps = beepCount();
    // 60 misses of the first word, then 41 of the second: the 101st is counted, not recorded.
    for (int k = 0; k < 60; ++k) {
        type(QStringLiteral("x"));
        enter();
    }
    answerRight();
    for (int k = 0; k < 41; ++k) {
        type(QStringLiteral("x"));
        enter();
    }
    QCOMPARE(beepCount(), beeps + 101);
    QCOMPARE(probe->missCount(), 101);
    QByteArrayList recorded;
    for (int k = 1; k <= 100; ++k) {
        recorded << probe->missEnglish(k);
        QCOMPARE(probe->missJapanese(k), sj(probe->missEnglish(k) == "apple" ? "りんご" : "なし"));
    }
    QCOMPARE(recorded, QByteArrayList(60, first) + QByteArrayList(40, second));

    QStringList behind;
    modals->then([&](QWidget* w) {
        behind = QStringList{form->LabelCount->text(), form->LabelMes->text()};
        QTest::keyClick(w, Qt::Key_Return);
    });
    answerRight();
    QCOMPARE(behind, (QStringList{"(ミスタイプ数 = 101)", ""}));
    QCOMPARE(readAll(dir->filePath(QStringLiteral("two.scr"))), "1999/10/15" + waei + "101/2\r\n");
    QCOMPARE(probe->retryCount(), 100);
    QCOMPARE(probe->wordCount(), 100);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/100)"));
    // The retry deck holds every record once: one lost record would leave an empty question.
    QByteArrayList dealt;
    for (int k = 1; k <= 100; ++k)
        dealt << probe->deckEnglish(k);
    std::sort(dealt.begin(), dealt.end());
    std::sort(recorded.begin(), recorded.end());
    QCOMPARE(dealt, recorded);
}

void tst_Drill::unencodableAnswerIsWrong()
{
    const QString list = writeList(QStringLiteral("one.txt"), shiftJisList({{"apple", "りんご"}}));
    startDrill(form->bt_Eiwa, list);
    // Dropping the character code page 932 lacks would leave り, a right answer.
    type(QStringLiteral("り🍎"));
    enter();
    QCOMPARE(probe->missCount(), 1);
    QCOMPARE(probe->currentIndex(), 1);
    QCOMPARE(form->LabelMes->text(), QStringLiteral("( りんご )"));
}

void tst_Drill::utf8ListDrillsInBothDirections()
{
    // As a Linux editor or printf writes it: UTF-8, LF line ends, a word Shift-JIS cannot hold
    // on either side; café decomposed, as a Mac stores it.
    const QString list = writeList(QStringLiteral("linux.txt"),
                                   "cafe\xCC\x81\n喫茶店\nYoshinoya\n\xF0\xA0\xAE\xB7野家\n");
    const QString cafe = QStringLiteral("cafe\u0301");
    const QString scoreFile = dir->filePath(QStringLiteral("linux.scr"));

    startDrill(form->bt_Waei, list);
    QCOMPARE(probe->wordCount(), 2);
    // A trailing space is told; what was typed is still wrong.
    type(probe->expectedText().toUpper() + QStringLiteral(" "));
    enter();
    QCOMPARE(probe->missCount(), 1);
    QCOMPARE(form->LabelMes->text(), "( " + probe->expectedText() + " )");
    QCOMPARE(form->LabelHint->text(), QStringLiteral("違うのは空白だけです（前後や二重の空白）"));
    QStringList prompts;
    for (int k = 1; k <= 2; ++k) {
        prompts << form->LabelJapa->text();
        const QString expected = probe->expectedText();
        if (k == 2)
            modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // É as every keyboard types it, one precomposed character, is right for the decomposed
        // é of the list, in either case.
        type(expected == cafe ? QStringLiteral("CAFÉ") : expected.toLower());
        enter();
        QCOMPARE(probe->missCount(), k == 1 ? 1 : 0);
        QCOMPARE(form->LabelHint->text(), QString());
    }
    std::sort(prompts.begin(), prompts.end());
    QCOMPARE(prompts, (QStringList{QStringLiteral("喫茶店"), QStringLiteral("𠮷野家")}));
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    const QByteArray first = "1999/10/15和英 = 1/2\n";
    QCOMPARE(readAll(scoreFile), first);

    // English to Japanese: a piece of whole characters is right, 𠮷 among them.
    startDrill(form->bt_Eiwa, list);
    for (int k = 1; k <= 2; ++k) {
        const QString expected = probe->expectedText();
        type(expected.startsWith(QStringLiteral("𠮷")) ? QStringLiteral("𠮷")
                                                       : QStringLiteral("茶"));
        enter();
        QCOMPARE(probe->missCount(), 0);
    }
    QCOMPARE(form->LabelMes->text(), QStringLiteral("全問正解です。やったね！新しい問題へGo! "));
    QCOMPARE(readAll(scoreFile), first + "1999/10/15英和 = 0/2  ◎\n");
}

void tst_Drill::shiftJisAnswersAreWholeCharactersAndMissesSayWhy()
{
    const QString list =
        writeList(QStringLiteral("kana.txt"), shiftJisList({{"ice", "アイス"}, {"cup", "カップ"}}));
    const QString scoreFile = dir->filePath(QStringLiteral("kana.scr"));

    // English to Japanese: a letter found only as the second byte of a kana, or kana that
    // equal the word only once second bytes are upper-cased, are misses.
    startDrill(form->bt_Eiwa, list);
    for (int k = 1; k <= 2; ++k) {
        const bool ice = probe->expected() == sj("アイス");
        type(ice ? QStringLiteral("a") : QStringLiteral("カィプ"));
        enter();
        QCOMPARE(probe->missCount(), 2 * k - 1);
        QCOMPARE(form->LabelHint->text(), QString());
        // The half-width kana an input method can leave: told, and still a miss.
        type(ice ? QStringLiteral("ｱｲｽ") : QStringLiteral("ｶｯﾌﾟ"));
        enter();
        QCOMPARE(probe->missCount(), 2 * k);
        QCOMPARE(form->LabelHint->text(),
                 QStringLiteral("半角で入力されています。全角なら正解です"));
        type(ice ? QStringLiteral("イス") : QStringLiteral("カップ"));
        if (k == 2)
            modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        enter();
        QCOMPARE(form->LabelHint->text(), QString());
    }
    QCOMPARE(readAll(scoreFile), "1999/10/15" + eiwa + "4/2\r\n");

    // Japanese to English: the reason of a miss is under the model answer, for the eye and for
    // a screen reader, and gone at the next Enter.
    startDrill(form->bt_Waei, list);
    while (probe->expected() != "ice")
        answerRight();
    type(QStringLiteral("ＩＣＥ"));
    enter();
    QCOMPARE(form->LabelMes->text(), QStringLiteral("( ice )"));
    const QString fullWidth = QStringLiteral("全角で入力されています。半角なら正解です");
    QCOMPARE(form->LabelHint->text(), fullWidth);
    QAccessibleInterface* hint = QAccessible::queryAccessibleInterface(form->LabelHint);
    QVERIFY(hint);
    QCOMPARE(hint->text(QAccessible::Name), fullWidth);
    QAccessibleInterface* model = QAccessible::queryAccessibleInterface(form->LabelMes);
    QCOMPARE(model->text(QAccessible::Name), QStringLiteral("( ice )"));
    QCOMPARE(model->text(QAccessible::Description), fullWidth);
    QCOMPARE(form->LabelMes->markedCharacters(), QList<qsizetype>{});

    // A slipped letter is marked in the model answer, whose text stays as it was.
    type(QStringLiteral("ise"));
    enter();
    QCOMPARE(form->LabelMes->text(), QStringLiteral("( ice )"));
    QCOMPARE(form->LabelHint->text(), QStringLiteral("下線の文字が違います（2文字目）"));
    QCOMPARE(form->LabelMes->markedCharacters(), QList<qsizetype>{3});
    const QImage marked = form->LabelMes->grab().toImage();
    QCOMPARE(probe->missCount(), 2);

    // An unrelated answer tells nothing more than the model answer.
    type(QStringLiteral("water"));
    enter();
    QCOMPARE(form->LabelHint->text(), QString());
    QCOMPARE(model->text(QAccessible::Description), QString());
    QCOMPARE(form->LabelMes->markedCharacters(), QList<qsizetype>{});
    QVERIFY(form->LabelMes->grab().toImage() != marked);

    if (probe->currentIndex() == 2)
        modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    answerRight();
    QCOMPARE(form->LabelHint->text(), QString());
    QCOMPARE(form->LabelMes->text(), QString());
}

void tst_Drill::everyKindOfListDrills_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("scoreLine");
    QTest::addColumn<QString>("note");
    const QString line = QStringLiteral("1999/10/15和英 = 1/2");
    const auto in = [](const QString& text, TextEncoding encoding) {
        return *textcodec::fromUnicode(text, encoding);
    };
    // What Notepad saves as "Unicode"; its score file is UTF-16 too, with the mark. An EUC-JP
    // list's score file is UTF-8, which no detector mistakes for Shift-JIS.
    QTest::addRow("UTF-16 LE") << "notepad.txt"
                               << "\xFF\xFE" + in(QStringLiteral("cat\r\nねこ\r\nup\r\n上\r\n"),
                                                  TextEncoding::utf16le)
                               << "\xFF\xFE" + in(line + "\r\n", TextEncoding::utf16le)
                               << QString();
    QTest::addRow("UTF-16 BE") << "big.txt"
                               << "\xFE\xFF" + in(QStringLiteral("cat\nねこ\nup\n上\n"),
                                                  TextEncoding::utf16be)
                               << "\xFE\xFF" + in(line + "\n", TextEncoding::utf16be) << QString();
    QTest::addRow("EUC-JP") << "old.txt"
                            << in(QStringLiteral("cat\nねこ\nup\n上\n"), TextEncoding::eucJp)
                            << in(line + "\n", TextEncoding::utf8) << QString();
    QTest::addRow("tab pairs") << "sheet.txt" << sj("cat\tねこ\r\nup\t上\r\n")
                               << in(line + "\r\n", TextEncoding::shiftJis) << QString();
    QTest::addRow("CSV") << "export.csv" << QByteArray("cat,ねこ\n\"up\",\"上\"\n")
                         << in(line + "\n", TextEncoding::utf8) << QString();
    QTest::addRow("kvtml")
        << "cards.kvtml"
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml version=\"2.0\">"
                      "<identifiers><identifier id=\"0\"><locale>ja</locale></identifier>"
                      "<identifier id=\"1\"><locale>en</locale></identifier></identifiers>"
                      "<entries><entry id=\"0\"><translation id=\"0\"><text>ねこ</text>"
                      "</translation><translation id=\"1\"><text>cat</text></translation>"
                      "</entry><entry id=\"1\"><translation id=\"1\"><text>dog</text>"
                      "</translation></entry><entry id=\"2\"><translation id=\"1\"><text>up"
                      "</text></translation><translation id=\"0\"><text>上</text>"
                      "</translation></entry></entries></kvtml>")
        << in(line + "\n", TextEncoding::utf8)
        << QStringLiteral("英語か日本語の片方がない 1 語は出題しません");
}

void tst_Drill::everyKindOfListDrills()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, scoreLine);
    QFETCH(QString, note);
    const QString list = writeList(name, bytes);

    startDrill(form->bt_Waei, list);
    QCOMPARE(modals->seen, QStringList{"QFileDialog"});
    QCOMPARE(probe->wordCount(), 2);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/2)"));
    QCOMPARE(form->statusBar()->currentMessage(), note);
    QStringList prompts;
    for (int k = 1; k <= 2; ++k) {
        prompts << form->LabelJapa->text();
        const QString expected = probe->expectedText();
        if (k == 1) {
            // The question never holds its answer, and the answer is typed as shown.
            QVERIFY(!form->LabelJapa->text().contains(expected));
            type(QStringLiteral("wrong"));
            enter();
            QCOMPARE(form->LabelMes->text(), "( " + expected + " )");
        }
        if (k == 2)
            modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        type(expected.toUpper());
        enter();
    }
    std::sort(prompts.begin(), prompts.end());
    QCOMPARE(prompts, (QStringList{QStringLiteral("ねこ"), QStringLiteral("上")}));
    // The miss brought the retry offer at the end, declined.
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    // A .txt list's score file takes the list's name without its extension; any other kind's
    // keeps it, so export.csv beside an export.txt has a score file of its own.
    const QString scoreName = name.endsWith(QLatin1String(".txt"))
                                  ? QFileInfo(name).completeBaseName() + ".scr"
                                  : name + ".scr";
    QCOMPARE(readAll(dir->filePath(scoreName)), scoreLine);
    // The list itself is only read.
    QCOMPARE(readAll(list), bytes);
}

void tst_Drill::fileThatIsNoListGivesAMessage()
{
    // A list drilled before: the picture must not leave its questions behind.
    const QString words =
        writeList(QStringLiteral("words.txt"), shiftJisList({{"apple", "りんご"}}));
    startDrill(form->bt_Waei, words);
    QCOMPARE(probe->wordCount(), 1);

    const QString picture = writeList(QStringLiteral("cat.png"),
                                      QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10", 20));
    BoxSeen error;
    startDrill(form->bt_Waei, picture, {acceptBox(&error)});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QFileDialog", "QMessageBox"}));
    QVERIFY2(
        error.text.startsWith(QStringLiteral("cat.png は単語リストとして読めません。画像など")),
        qPrintable(error.text));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(probe->wordCount(), 0);
    QCOMPARE(form->LabelJapa->text(), QString());
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
    // Nothing is pending: an Enter judges nothing and writes no score.
    type(QStringLiteral("apple"));
    enter();
    QCOMPARE(probe->missCount(), 0);
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("cat.scr"))));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("cat.png.scr"))));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("words.scr"))));
}

void tst_Drill::listAboveTheSizeLimitIsRefusedUnread()
{
    // Sparse: the refusal must come from the size alone, not from reading 17 MB.
    const QString big = dir->filePath(QStringLiteral("huge.txt"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(17 * 1024 * 1024));
    }
    BoxSeen error;
    startDrill(form->bt_Waei, big, {acceptBox(&error)});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QVERIFY2(error.text.startsWith(QStringLiteral("huge.txt (17.0 MB) は大きすぎて")),
             qPrintable(error.text));
    QVERIFY2(error.text.contains(QStringLiteral("16.0 MB")), qPrintable(error.text));
    QCOMPARE(probe->wordCount(), 0);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/0)"));
}

void tst_Drill::largeListIsReadOffTheWindowsThread()
{
    // Far above what is read at once: the readers run on a thread of their own.
    QByteArray bytes;
    for (int i = 0; bytes.size() < 512 * 1024; ++i)
        bytes +=
            "word" + QByteArray::number(i) + "\r\n" + sj("たんご") + QByteArray::number(i) + "\r\n";
    const QString list = writeList(QStringLiteral("big.txt"), bytes);
    BoxSeen cut;
    startDrill(form->bt_Waei, list, {acceptBox(&cut)});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QVERIFY2(cut.text.contains(QStringLiteral("最初の100組")), qPrintable(cut.text));
    QCOMPARE(probe->wordCount(), 100);
    QVERIFY(form->LabelJapa->text().startsWith(QStringLiteral("たんご")));
    const QString expected = probe->expectedText();
    QVERIFY(expected.startsWith(QStringLiteral("word")));
    // The question and its answer are still a pair of the list.
    QCOMPARE(form->LabelJapa->text().mid(3), expected.mid(4));
}

void tst_Drill::headerRowIsNoQuestionAndTheStatusBarSaysSo()
{
    const QString list =
        writeList(QStringLiteral("sheet.csv"), sj("英語,日本語\r\napple,りんご\r\n"));
    startDrill(form->bt_Waei, list);
    QCOMPARE(probe->wordCount(), 1);
    QCOMPARE(form->LabelJapa->text(), QStringLiteral("りんご"));
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("先頭の行「英語」「日本語」は列の見出しとして出題しません"));
    answerRight();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QVERIFY(readAll(dir->filePath(QStringLiteral("sheet.csv.scr"))).contains("0/1"));
}

void tst_Drill::listWithEmptySidesFinishes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pairs");
    const QByteArray apple = "apple\r\n" + sj("りんご") + "\r\n";
    for (int mode : {0, 1}) {
        const char* tag = mode == 0 ? "英→和" : "和→英";
        QTest::addRow("%s, ending in a blank line", tag) << apple + "\r\n" << mode << 1;
        QTest::addRow("%s, blank lines between pairs", tag)
            << apple + "\r\n\r\npear\r\n" + sj("なし") + "\r\n"
            << mode << 2;
        QTest::addRow("%s, odd number of lines", tag) << apple + "pear\r\n" << mode << 2;
        QTest::addRow("%s, 0x1A after an English line", tag) << apple + "pear\x1A" << mode << 2;
        QTest::addRow("%s, empty English side", tag) << apple + "\r\n" + sj("なし") + "\r\n"
                                                     << mode << 2;
    }
}

void tst_Drill::listWithEmptySidesFinishes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, mode);
    QFETCH(int, pairs);
    const QString list = writeList(QStringLiteral("blank.txt"), bytes);
    startDrill(mode == 0 ? form->bt_Eiwa : form->bt_Waei, list);
    QCOMPARE(probe->wordCount(), pairs);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/%1)").arg(pairs));
    // The expected side as the user sees it, an empty one included, is the right answer.
    for (int k = 1; k <= pairs; ++k)
        answerRight();
    QCOMPARE(probe->missCount(), 0);
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(readAll(dir->filePath(QStringLiteral("blank.scr"))),
             "1999/10/15" + (mode == 0 ? eiwa : waei) + "0/" + QByteArray::number(pairs) +
                 perfectMark + "\r\n");
}

void tst_Drill::ampersandInAWordIsShownAsWritten()
{
    const QString list =
        writeList(QStringLiteral("amp.txt"), shiftJisList({{"rock&roll", "ロック&ロール"}}));
    startDrill(form->bt_Eiwa, list);
    QCOMPARE(form->LabelJapa->shownText(), QStringLiteral("rock&roll"));

    startDrill(form->bt_Waei, list);
    QCOMPARE(form->LabelJapa->shownText(), QStringLiteral("ロック&ロール"));
    type(QStringLiteral("rockroll"));
    enter();
    QCOMPARE(form->LabelMes->shownText(), QStringLiteral("( rock&roll )"));
    // What the label shows is what the user types.
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }); // no retry
    type(form->LabelMes->shownText().mid(2).chopped(2));
    enter();
    QCOMPARE(probe->currentIndex(), 2);
    QCOMPARE(modals->seen.last(), QStringLiteral("QMessageBox"));
}

void tst_Drill::replayedRetryDeckWritesNoScoreLine()
{
    const QString list = writeList(QStringLiteral("replay.txt"),
                                   shiftJisList({{"apple", "りんご"}, {"pear", "なし"}}));
    const QString scoreFile = dir->filePath(QStringLiteral("replay.scr"));
    startDrill(form->bt_Waei, list);
    type(QStringLiteral("wrong"));
    enter();
    answerRight();
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }); // はい: the retry
    answerRight();
    const QByteArray logged = readAll(scoreFile);
    QCOMPARE(logged, "1999/10/15" + waei + "1/2\r\n");
    QCOMPARE(probe->retrying(), 1);
    QCOMPARE(probe->wordCount(), 1);
    answerRight();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));

    // A cancelled dialog replays the one-word retry deck: still a retry, so no line.
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::mouseClick(form->bt_Eiwa, Qt::LeftButton);
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/1)"));
    QCOMPARE(probe->retrying(), 1);
    answerRight();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(readAll(scoreFile), logged);

    // The whole list read again is a drill of its own and logs again.
    startDrill(form->bt_Eiwa, list);
    QCOMPARE(probe->retrying(), 0);
    answerRight();
    answerRight();
    QCOMPARE(readAll(scoreFile), logged + "1999/10/15" + eiwa + "0/2" + perfectMark + "\r\n");
}

void tst_Drill::scoreFileDrilledAsAListWritesNothingToItself()
{
    const QByteArray bytes = shiftJisList({{"apple", "りんご"}});
    const QString list = writeList(QStringLiteral("old.scr"), bytes);
    startDrill(form->bt_Waei, list);
    QCOMPARE(probe->wordCount(), 1);
    answerRight();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(readAll(list), bytes);
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("成績ファイルを単語リストとして使っているため、成績は記録しません"));
}

void tst_Drill::firstKeyIsNotLostToTheFileNameSuggestions()
{
    const QString list = writeList(QStringLiteral("one.txt"), shiftJisList({{"apple", "りんご"}}));
    startDrill(form->bt_Waei, list);
    // An open popup takes every key before the answer box does.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void tst_Drill::onlyAPlainEnterJudgesAndAltNeverTypes()
{
    const QString list = writeList(QStringLiteral("one.txt"), shiftJisList({{"apple", "りんご"}}));
    startDrill(form->bt_Waei, list);
    const int beepsBefore = beepCount();
    type(QStringLiteral("app"));
    // An Alt key that is no accelerator would otherwise leave its letter in the answer.
    QTest::keyClick(form->WordEdit, Qt::Key_Y, Qt::AltModifier);
    QTest::keyClick(form->WordEdit, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(form->WordEdit->text(), QStringLiteral("app"));
    type(QStringLiteral("le"));
    for (const Qt::KeyboardModifiers held : {Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(form->WordEdit, Qt::Key_Return, held);
        QCOMPARE(probe->currentIndex(), 1);
        QCOMPARE(probe->missCount(), 0);
    }
    QCOMPARE(beepCount(), beepsBefore);
    QTest::keyClick(form->WordEdit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(probe->currentIndex(), 2);
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
}

QTEST_MAIN(tst_Drill)
#include "tst_Drill.moc"
