// The history beside a word list through the real main window: drills that write it and read it
// back, the review question a list with a history asks, and what happens when the history cannot
// be read or written.
#include "DrillWindow.h"
#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "desktop/AppTitle.h"
#include "record/RecordHome.h"
#include "record/ReviewDrills.h"
#include "record/ScoreLines.h"
#include "record/WallClock.h"
#include "record/WordHistory.h"
#include "text/SjisText.h"
#include "text/TextFile.h"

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

using wordhistory::Direction;

namespace {

using testfiles::readAll;
using testfiles::shiftJisList;
using testfiles::writeAll;

const QList<QPair<const char*, const char*>> fourPairs{
    {"apple", "りんご"}, {"pear", "なし"}, {"grape", "ぶどう"}, {"peach", "もも"}};

struct Question
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QString defaultButton;
    QString escapeButton;
};

// Answers the question with a key, noting what it showed.
ModalAnswerer::Action answerQuestion(Question* seen, Qt::Key key)
{
    return [seen, key](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return ModalAnswerer::reject(w);
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        seen->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen->escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        QTest::keyClick(box, key);
    };
}

} // namespace

class tst_DrillHistory : public QObject, public DrillWindow
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drillWritesTheHistoryAndTheNextOpeningReadsIt();
    void reviewQuestion_data();
    void reviewQuestion();
    void otherDirectionKeepsItsOwnSchedule();
    void utf8ListIsKeyedByItsText();
    void historyThatCannotBeReadIsNeitherUsedNorWrittenOver();
    void historyThatCannotBeWrittenLeavesTheDrillAsItWas();
    void historyWriteFailureNamesItsReason_data();
    void historyWriteFailureNamesItsReason();
    void scoreFileDrilledAsAListKeepsNoHistory();
    void editedListKeepsItsRecordsAndAReviewIsToldApart();
    void recordDatedAheadOfTheClockCountsFromToday();
    void longListWithAHistoryDealsDuePairsFirst_data();
    void longListWithAHistoryDealsDuePairsFirst();

private:
    void answerRight();
    void answerWrong();
    // Answers every question right but those whose English side is in `miss`, which are
    // missed once first.
    void drillThrough(const QByteArrayList& miss = {});
};

void tst_DrillHistory::init()
{
    wallclock::fixToday(QDate(2027, 3, 10));
    openWindow();
}

void tst_DrillHistory::cleanup()
{
    closeWindow();
    wallclock::fixToday(std::nullopt);
}

void tst_DrillHistory::answerRight()
{
    typeInto(form->WordEdit, probe->expectedText());
    QTest::keyClick(form->WordEdit, Qt::Key_Return);
}

void tst_DrillHistory::answerWrong()
{
    typeInto(form->WordEdit, QStringLiteral("wrong"));
    QTest::keyClick(form->WordEdit, Qt::Key_Return);
}

void tst_DrillHistory::drillThrough(const QByteArrayList& miss)
{
    const int count = probe->wordCount();
    for (int k = 1; k <= count; ++k) {
        if (miss.contains(probe->deckEnglish(k)))
            answerWrong();
        answerRight();
    }
}

void tst_DrillHistory::drillWritesTheHistoryAndTheNextOpeningReadsIt()
{
    const QByteArray listText = shiftJisList({{"apple", "りんご"}, {"pear", "なし"}});
    const QString list = writeList(QStringLiteral("words.txt"), listText);
    const QString history = dir->filePath(QStringLiteral("words.hst"));

    // One miss: the score line, then the history, then the retry offer, taken.
    QByteArray historyWhileAsking;
    startDrill(form->bt_Waei, list);
    modals->then([&](QWidget* w) {
        historyWhileAsking = readAll(history);
        QTest::keyClick(w, Qt::Key_Return);
    });
    drillThrough({"apple"});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(readAll(dir->filePath(QStringLiteral("words.scr"))),
             "2027/03/10" + sjis::fromUtf8Literal("和英 = ") + "1/2\r\n");
    const QByteArray afterFirst =
        wordhistory::headerLine() + '\n' +
        QByteArray("apple\tりんご\t和英\t1\t0\t1\t2027-03-10\t2027-03-11\n"
                   "pear\tなし\t和英\t2\t1\t0\t2027-03-10\t2027-03-12\n");
    // The pairs stand in the order they were asked.
    QByteArray expected = afterFirst;
    if (historyWhileAsking.indexOf("pear") < historyWhileAsking.indexOf("apple")) {
        const QList<QByteArray> lines = afterFirst.split('\n');
        expected = lines[0] + '\n' + lines[2] + '\n' + lines[1] + '\n';
    }
    QCOMPARE(historyWhileAsking, expected);

    // The retry drill is no drill of the list: missed again and then right, it changes nothing.
    QCOMPARE(probe->retrying(), 1);
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    answerWrong();
    answerRight();
    QCOMPARE(readAll(history), expected);
    QCOMPARE(readAll(list), listText);

    // The next day apple is due and pear is not: the list asks about apple alone, and a review
    // drill is a drill of the list like any other.
    wallclock::fixToday(QDate(2027, 3, 11));
    Question question;
    startDrill(form->bt_Waei, list, {answerQuestion(&question, Qt::Key_Return)});
    QCOMPARE(question.text, QStringLiteral("復習の時期が来た単語は 2 組中 1 組です。"
                                           "この 1 組だけ出題しますか？"));
    QCOMPARE(probe->wordCount(), 1);
    QCOMPARE(probe->deckEnglish(1), QByteArray("apple"));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/1)"));
    drillThrough();
    const wordhistory::History after = wordhistory::parse(readAll(history));
    const wordhistory::Record* apple =
        after.find(QStringLiteral("apple"), QStringLiteral("りんご"), Direction::japaneseToEnglish);
    const wordhistory::Record* pear =
        after.find(QStringLiteral("pear"), QStringLiteral("なし"), Direction::japaneseToEnglish);
    QVERIFY(apple && pear);
    QCOMPARE(apple->box, 2);
    QCOMPARE(apple->right, 1);
    QCOMPARE(apple->missed, 1);
    QCOMPARE(apple->due, QDate(2027, 3, 13));
    QCOMPARE(pear->box, 2);
    QCOMPARE(pear->lastDrilled, QDate(2027, 3, 10));
    QVERIFY(readAll(dir->filePath(QStringLiteral("words.scr")))
                .endsWith("2027/03/11" + sjis::fromUtf8Literal("和英 = ") + "0/1" +
                          sjis::fromUtf8Literal("  ◎") + "\r\n"));
}

void tst_DrillHistory::reviewQuestion_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QByteArrayList>("dealt");

    // After the first drill: apple missed (due 03-11), pear, grape and peach right (due 03-12).
    const QByteArrayList all{"apple", "grape", "peach", "pear"};
    QTest::addRow("some due, yes deals those")
        << QDate(2027, 3, 11) << true << Qt::Key_Return << QByteArrayList{"apple"};
    QTest::addRow("some due, Y deals those")
        << QDate(2027, 3, 11) << true << Qt::Key_Y << QByteArrayList{"apple"};
    QTest::addRow("some due, no deals all") << QDate(2027, 3, 11) << true << Qt::Key_N << all;
    QTest::addRow("some due, Esc deals all") << QDate(2027, 3, 11) << true << Qt::Key_Escape << all;
    QTest::addRow("none due, no question") << QDate(2027, 3, 10) << false << Qt::Key_unknown << all;
    QTest::addRow("all due, no question") << QDate(2027, 3, 17) << false << Qt::Key_unknown << all;
}

void tst_DrillHistory::reviewQuestion()
{
    QFETCH(QDate, today);
    QFETCH(bool, asked);
    QFETCH(Qt::Key, key);
    QFETCH(QByteArrayList, dealt);

    // A new list: no question at all, and the first drill writes the history.
    const QString list = writeList(QStringLiteral("fruit.txt"), shiftJisList(fourPairs));
    startDrill(form->bt_Eiwa, list);
    QCOMPARE(probe->wordCount(), 4);
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    drillThrough({"apple"});
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("fruit.hst"))));

    wallclock::fixToday(today);
    Question question;
    QList<ModalAnswerer::Action> after;
    if (asked)
        after << answerQuestion(&question, key);
    startDrill(form->bt_Eiwa, list, after);
    QStringList expectedSeen{"QFileDialog", "QMessageBox", "QFileDialog"};
    if (asked) {
        expectedSeen << "QMessageBox";
        QCOMPARE(question.text, QStringLiteral("復習の時期が来た単語は 4 組中 1 組です。"
                                               "この 1 組だけ出題しますか？"));
        QCOMPARE(question.title, applicationTitle());
        QCOMPARE(question.icon, QMessageBox::NoIcon);
        QCOMPARE(question.defaultButton, QStringLiteral("はい(&Y)"));
        QCOMPARE(question.escapeButton, QStringLiteral("いいえ(&N)"));
    }
    QCOMPARE(modals->seen, expectedSeen);
    QCOMPARE(probe->wordCount(), int(dealt.size()));
    QByteArrayList deck;
    for (int k = 1; k <= probe->wordCount(); ++k)
        deck << probe->deckEnglish(k);
    std::sort(deck.begin(), deck.end());
    QCOMPARE(deck, dealt);
    QCOMPARE(probe->currentIndex(), 1);
    QCOMPARE(probe->retrying(), 0);
    QCOMPARE(form->LabelJapa->text(), probe->prompt(1));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/%1)").arg(dealt.size()));
}

void tst_DrillHistory::otherDirectionKeepsItsOwnSchedule()
{
    const QString list = writeList(QStringLiteral("fruit.txt"), shiftJisList(fourPairs));
    startDrill(form->bt_Eiwa, list);
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    drillThrough({"apple"});
    // The next day, apple is due in 英和; in 和英 nothing was drilled, so all of it is due and
    // the list is drilled whole without a question.
    wallclock::fixToday(QDate(2027, 3, 11));
    startDrill(form->bt_Waei, list);
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox", "QFileDialog"}));
    QCOMPARE(probe->wordCount(), 4);
    drillThrough();
    const wordhistory::History history =
        wordhistory::parse(readAll(dir->filePath(QStringLiteral("fruit.hst"))));
    QCOMPARE(history.records().size(), std::size_t(8));
    const wordhistory::Record* eiwa = history.find(
        QStringLiteral("apple"), QStringLiteral("りんご"), Direction::englishToJapanese);
    const wordhistory::Record* waei = history.find(
        QStringLiteral("apple"), QStringLiteral("りんご"), Direction::japaneseToEnglish);
    QVERIFY(eiwa && waei);
    QCOMPARE(eiwa->box, 1);
    QCOMPARE(waei->box, 2);
}

void tst_DrillHistory::utf8ListIsKeyedByItsText()
{
    // The same words in UTF-8 with LF ends: the history names them by their text.
    const QString list = writeList(QStringLiteral("utf8.txt"), "apple\nりんご\npear\nなし\n");
    startDrill(form->bt_Eiwa, list);
    drillThrough();
    const wordhistory::History history =
        wordhistory::parse(readAll(dir->filePath(QStringLiteral("utf8.hst"))));
    QVERIFY(history.find(QStringLiteral("apple"), QStringLiteral("りんご"),
                         Direction::englishToJapanese));
    QVERIFY(
        history.find(QStringLiteral("pear"), QStringLiteral("なし"), Direction::englishToJapanese));
}

void tst_DrillHistory::historyThatCannotBeReadIsNeitherUsedNorWrittenOver()
{
    const QString list = writeList(QStringLiteral("fruit.txt"), shiftJisList(fourPairs));
    const QString history = dir->filePath(QStringLiteral("fruit.hst"));
    QCOMPARE(::mkfifo(QFile::encodeName(history).constData(), 0600), 0);
    startDrill(form->bt_Eiwa, list);
    QCOMPARE(modals->seen, QStringList{"QFileDialog"});
    QCOMPARE(probe->wordCount(), 4);
    const QString why =
        QStringLiteral("（") + notARegularFile(history).text() + QStringLiteral("）");
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("学習記録 %1 を読み込めないため、復習の単語を選べません").arg(history) +
                 why);
    drillThrough();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("学習記録 %1 を読み込めないため、この練習を記録しません").arg(history) +
                 why);
    QVERIFY(QFileInfo(history).isFile() == false);
    QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("fruit.scr"))));
}

void tst_DrillHistory::historyThatCannotBeWrittenLeavesTheDrillAsItWas()
{
    // The history's name leads to a folder that is not there: nothing can be written, for root
    // too.
    const QString list = writeList(QStringLiteral("fruit.txt"), shiftJisList(fourPairs));
    const QString history = dir->filePath(QStringLiteral("fruit.hst"));
    const QString nowhere = dir->filePath(QStringLiteral("missing/fruit.hst"));
    QVERIFY(QFile::link(nowhere, history));
    startDrill(form->bt_Eiwa, list);
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    drillThrough({"pear"});
    // The score line and the retry offer came as ever; the history's failure is in the status
    // bar with its path.
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QVERIFY(readAll(dir->filePath(QStringLiteral("fruit.scr"))).endsWith("1/4\r\n"));
    const QString message = form->StatusBar1->currentMessage();
    QCOMPARE(message,
             QStringLiteral("学習記録 %1 を書き込めませんでした（ファイルが見つかりません）")
                 .arg(history));
    QVERIFY(!QFileInfo::exists(nowhere));

    // A button's hint shows over the notice only while the pointer is on the button.
    const auto centreOf = [this](const QWidget* control) {
        return control->mapTo(form.get(), control->rect().center());
    };
    QTest::mouseMove(form.get(), centreOf(form->bt_Eiwa));
    QTRY_COMPARE(form->StatusBar1->currentMessage(), QStringLiteral("英和の問題です"));
    QTest::mouseMove(form.get(), centreOf(form->LabelMes));
    QTRY_COMPARE(form->StatusBar1->currentMessage(), message);
    // A new drill starts with a clean bar.
    startDrill(form->bt_Eiwa, list);
    QTRY_COMPARE(probe->wordCount(), 4);
    QCOMPARE(form->StatusBar1->currentMessage(), QString());
}

void tst_DrillHistory::historyWriteFailureNamesItsReason_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");
    QTest::addRow("full disk") << "full"
                               << "ディスクがいっぱいです";
    QTest::addRow("read-only mount") << "read-only"
                                     << "ファイルへのアクセスが拒否されました";
}

void tst_DrillHistory::historyWriteFailureNamesItsReason()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reason);
    // Real failures that hold for root too: a small file system filled up, or mounted read-only.
    const QString folder = dir->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkdir(folder));
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("a small tmpfs needs root");
    const auto unmount =
        qScopeGuard([&] { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); });
    const QString list = folder + QStringLiteral("/fruit.txt");
    writeAll(list, shiftJisList(fourPairs));
    const QString history = folder + QStringLiteral("/fruit.hst");
    if (fixture == QLatin1String("full")) {
        QFile filler(folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    QString written = history;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const auto dataHomeBack = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
    if (fixture == QLatin1String("read-only")) {
        // A list in a folder that cannot be written keeps its record in the user's data folder:
        // here that folder, made ready beforehand, is on the read-only mount as well.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder + QStringLiteral("/data")));
        written = recordhome::recordsFolder() + QFileInfo(folder).canonicalFilePath() +
                  QStringLiteral("/fruit.hst");
        QVERIFY(QDir().mkpath(QFileInfo(written).absolutePath()));
        QCOMPARE(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                         MS_REMOUNT | MS_RDONLY, nullptr),
                 0);
        QCOMPARE(recordhome::placeOf(history), written);
    }
    // The score file cannot be written either: its failure box is closed as it comes.
    startDrill(form->bt_Eiwa, list);
    QCOMPARE(probe->wordCount(), 4);
    drillThrough();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("学習記録 %1 を書き込めませんでした（%2）").arg(written, reason));
    QVERIFY(!QFileInfo::exists(written));
}

void tst_DrillHistory::scoreFileDrilledAsAListKeepsNoHistory()
{
    const QString list = writeList(QStringLiteral("old.scr"), shiftJisList({{"apple", "りんご"}}));
    startDrill(form->bt_Waei, list);
    drillThrough();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("old.hst"))));
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("成績ファイルを単語リストとして使っているため、成績は記録しません"));
}

void tst_DrillHistory::editedListKeepsItsRecordsAndAReviewIsToldApart()
{
    const QString list =
        writeList(QStringLiteral("words.txt"),
                  shiftJisList({{"kitchen", "台所"}, {"queen", "女王"}, {"pear", "なし"}}));
    const QString history = dir->filePath(QStringLiteral("words.hst"));
    startDrill(form->bt_Waei, list);
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    drillThrough({"pear"});

    // Edited in another editor: a side rewritten, a capital added. A line broken by hand.
    writeList(QStringLiteral("words.txt"),
              shiftJisList({{"kitchen", "キッチン"}, {"Queen", "女王"}, {"pear", "なし"}}));
    const QByteArray broken = "grape\tぶどう\t和英\t6x\t5\t0\t2027-03-01\t2027-03-31";
    writeAll(history, readAll(history) + broken + '\n');

    // The next day only pear is due: the edited pairs kept their boxes and due days.
    wallclock::fixToday(QDate(2027, 3, 11));
    Question question;
    startDrill(form->bt_Waei, list, {answerQuestion(&question, Qt::Key_Return)});
    QCOMPARE(question.text, QStringLiteral("復習の時期が来た単語は 3 組中 1 組です。"
                                           "この 1 組だけ出題しますか？"));
    QCOMPARE(probe->deckEnglish(1), QByteArray("pear"));
    // One miss of one question is no "few misses" in a review.
    QString verdict;
    modals->then([&](QWidget* w) {
        verdict = form->LabelMes->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    answerWrong();
    answerRight();
    QCOMPARE(verdict, QStringLiteral("ミスが多いのでもう少し練習しましょう "));
    QCOMPARE(form->statusBar()->currentMessage(),
             QStringLiteral("学習記録 %1 の 5 行目は読めないため、そのまま残し、その単語は"
                            "初めての単語として記録しました")
                 .arg(QDir::toNativeSeparators(history)));

    const QByteArray written = readAll(history);
    QVERIFY2(!written.contains("台所") && !written.contains("queen\t"), written.constData());
    QVERIFY(written.contains("\nkitchen\tキッチン\t和英\t2\t1\t0\t2027-03-10\t2027-03-12\n"));
    QVERIFY(written.contains("\nQueen\t女王\t和英\t2\t1\t0\t2027-03-10\t2027-03-12\n"));
    QVERIFY(written.contains('\n' + broken + '\n'));

    // The chart tells the review from the whole-list drill.
    scorelines::ScoreHistory scores =
        scorelines::readScoreFile(dir->filePath(QStringLiteral("words.scr")), QLocale::system());
    reviewdrills::markFromHistoryOf(dir->filePath(QStringLiteral("words.scr")), scores);
    QCOMPARE(scores.scores.size(), std::size_t(2));
    QVERIFY(!scores.scores[0].review);
    QVERIFY(scores.scores[1].review);

    // Said once: the next drill's end leaves the status bar alone.
    form->statusBar()->clearMessage();
    startDrill(form->bt_Waei, list);
    QCOMPARE(probe->wordCount(), 3);
    drillThrough();
    QCOMPARE(form->statusBar()->currentMessage(), QString());
}

void tst_DrillHistory::recordDatedAheadOfTheClockCountsFromToday()
{
    // Drilled last with the clock a year ahead: due then, so not due now by its dates.
    const QString list = writeList(QStringLiteral("words.txt"),
                                   shiftJisList({{"apple", "りんご"}, {"pear", "なし"}}));
    const QString history = dir->filePath(QStringLiteral("words.hst"));
    writeAll(history, wordhistory::headerLine() +
                          "\napple\tりんご\t和英\t4\t4\t0\t2028-03-01\t2028-03-08\n"
                          "pear\tなし\t和英\t3\t3\t0\t2027-03-09\t2027-03-13\n");
    // Today apple is due, as its dates say nothing of today, and pear is not.
    Question question;
    startDrill(form->bt_Waei, list, {answerQuestion(&question, Qt::Key_Return)});
    QCOMPARE(question.text, QStringLiteral("復習の時期が来た単語は 2 組中 1 組です。"
                                           "この 1 組だけ出題しますか？"));
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    answerWrong();
    answerRight();
    QCOMPARE(form->statusBar()->currentMessage(),
             QStringLiteral("学習記録 %1 に今日より後の日付がありました。練習した単語は"
                            "今日から数え直しました（記録は消えていません）")
                 .arg(QDir::toNativeSeparators(history)));
    const wordhistory::History after = wordhistory::parse(readAll(history));
    const wordhistory::Record* apple =
        after.find(QStringLiteral("apple"), QStringLiteral("りんご"), Direction::japaneseToEnglish);
    QVERIFY(apple);
    // Missed: box 1, due tomorrow, its counts kept.
    QCOMPARE(apple->box, 1);
    QCOMPARE(apple->right, 4);
    QCOMPARE(apple->missed, 1);
    QCOMPARE(apple->lastDrilled, QDate(2027, 3, 10));
    QCOMPARE(apple->due, QDate(2027, 3, 11));
}

void tst_DrillHistory::longListWithAHistoryDealsDuePairsFirst_data()
{
    QTest::addColumn<int>("dueCount");
    QTest::addColumn<int>("newCount");
    QTest::addColumn<Qt::Key>("reviewAnswer");
    QTest::addColumn<int>("expectedPool");
    // More due than one drill holds: the hundred due longest, whatever their place in the list.
    QTest::addRow("due longest first") << 120 << 50 << Qt::Key_N << 250;
    // Fewer: all the due ones, then never-drilled pairs in list order.
    QTest::addRow("then never drilled") << 60 << 70 << Qt::Key_N << 250;
    // Only the due ones, asked for: the notice counts them, not the list.
    QTest::addRow("review of the due only") << 60 << 70 << Qt::Key_Y << 130;
}

void tst_DrillHistory::longListWithAHistoryDealsDuePairsFirst()
{
    QFETCH(int, dueCount);
    QFETCH(int, newCount);
    QFETCH(Qt::Key, reviewAnswer);
    QFETCH(int, expectedPool);
    // 250 pairs: the due ones stand last in the list, so a first-100 cut would miss them, and
    // the later a due pair stands, the longer it has been due.
    const int total = 250;
    const QDate today = wallclock::today();
    const int notDue = total - dueCount - newCount;
    QByteArray bytes;
    wordhistory::History history;
    QMap<QByteArray, QDate> dueOn;
    for (int i = 0; i < total; ++i) {
        const QByteArray english = "word" + QByteArray::number(i);
        bytes += english + "\r\n" + sjis::fromUtf8Literal("単語") + QByteArray::number(i) + "\r\n";
        const QString japanese = QStringLiteral("単語%1").arg(i);
        QDate drilled;
        if (i < notDue)
            drilled = today;
        else if (i >= notDue + newCount)
            drilled = today.addDays(-10 - (i - notDue - newCount));
        if (drilled.isValid()) {
            history.recordDrill(Direction::englishToJapanese,
                                {{QString::fromLatin1(english), japanese, true}}, drilled);
            dueOn.insert(
                english,
                history.find(QString::fromLatin1(english), japanese, Direction::englishToJapanese)
                    ->due);
        }
    }
    const QString list = writeList(QStringLiteral("long.txt"), bytes);
    writeAll(dir->filePath(QStringLiteral("long.hst")), history.toBytes());

    Question review;
    Question notice;
    startDrill(form->bt_Eiwa, list,
               {answerQuestion(&review, reviewAnswer), answerQuestion(&notice, Qt::Key_Return)});
    QCOMPARE(review.text, QStringLiteral("復習の時期が来た単語は 250 組中 %1 組です。"
                                         "この %1 組だけ出題しますか？")
                              .arg(dueCount + newCount));
    QCOMPARE(notice.text,
             QStringLiteral("%1 組のうち、復習の時期が来た単語とまだ練習していない単語を先に "
                            "100 組出題します。残りの %2 組は次回以降に出題します。")
                 .arg(expectedPool)
                 .arg(expectedPool - 100));
    QCOMPARE(probe->wordCount(), 100);

    // What should have been dealt: the due pairs, due longest first, then the new ones in list
    // order.
    QList<QByteArray> due;
    for (int i = notDue + newCount; i < total; ++i)
        due << "word" + QByteArray::number(i);
    std::stable_sort(due.begin(), due.end(),
                     [&](const QByteArray& a, const QByteArray& b) { return dueOn[a] < dueOn[b]; });
    QList<QByteArray> expected = due.mid(0, 100);
    for (int i = notDue; expected.size() < 100; ++i)
        expected << "word" + QByteArray::number(i);
    QSet<QByteArray> dealt;
    for (int k = 1; k <= 100; ++k)
        dealt.insert(probe->deckEnglish(k));
    QCOMPARE(dealt, QSet<QByteArray>(expected.begin(), expected.end()));
}

QTEST_MAIN(tst_DrillHistory)
#include "tst_DrillHistory.moc"
