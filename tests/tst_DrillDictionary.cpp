// The dictionary in the drill, through the real main window: the hint of a fair miss, それも正解
// (F2) with the score line and the history it leaves, alternatives on a list line, and the
// pronunciation under the prompt with its switch. The dictionaries are made for the tests.
#include "DictZipWriter.h"
#include "DrillWindow.h"
#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "app/SpeechSetting.h"
#include "dictionary/Dictionary.h"
#include "record/ScoreLines.h"
#include "record/WallClock.h"
#include "record/WordHistory.h"
#include "text/SjisText.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

using testfiles::readAll;
using testfiles::shiftJisList;
using testfiles::writeAll;

// The line a drill of a Shift-JIS list ending today adds to its score file.
QByteArray scoreLine(int mode, int misses, int questions)
{
    return scorelines::formatLine(QLocale::system(), QDate(2027, 3, 10), mode, misses, questions,
                                  TextEncoding::shiftJis) +
           "\r\n";
}

} // namespace

class tst_DrillDictionary : public QObject, public DrillWindow
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dictionaryWordTakenBackMakesAPerfectScore();
    void secondMissTakenBackLeavesTheFirst();
    void f2WithoutAMissToTakeBackDoesNothing();
    void alternativesOnTheListAreEachRight();
    void pronunciationUnderThePrompt();
    void pronunciationOfTheAnsweredWord();

private:
    QString writeList(const QByteArray& bytes);
    void answer(const QString& text);
    QString historyLine(const QByteArray& english) const;

    QTemporaryDir dictionaryFolder;
};

void tst_DrillDictionary::initTestCase()
{
    const auto [englishIndex, englishText] = testdict::dictionary({
        {"apple", "apple //ˈæp.əl// <n>\n1. 林檎, りんご\nfruit\n"},
        {"cat", "cat //kæt// <n>\n1. 猫\nanimal\n"},
    });
    writeAll(dictionaryFolder.filePath("freedict-eng-jpn.index"), englishIndex);
    writeAll(dictionaryFolder.filePath("freedict-eng-jpn.dict.dz"),
             testdict::dictzip(englishText, 64));
    const auto [japaneseIndex, japaneseText] = testdict::dictionary({
        {"大きい", " 大きい /oːkiː/\n(adjective)\nbig, large, great\n"},
    });
    writeAll(dictionaryFolder.filePath("freedict-jpn-eng.index"), japaneseIndex);
    writeAll(dictionaryFolder.filePath("freedict-jpn-eng.dict.dz"),
             testdict::dictzip(japaneseText, 64));
    dictionary::Dictionary::useFolder(dictionaryFolder.path());
}

void tst_DrillDictionary::init()
{
    wallclock::fixToday(QDate(2027, 3, 10));
    openWindow();
}

void tst_DrillDictionary::cleanup()
{
    closeWindow();
    wallclock::fixToday(std::nullopt);
}

QString tst_DrillDictionary::writeList(const QByteArray& bytes)
{
    return DrillWindow::writeList(QStringLiteral("words.txt"), bytes);
}

void tst_DrillDictionary::answer(const QString& text)
{
    typeInto(form->WordEdit, text);
    QTest::keyClick(form->WordEdit, Qt::Key_Return);
}

QString tst_DrillDictionary::historyLine(const QByteArray& english) const
{
    for (const QByteArray& line : readAll(dir->filePath(QStringLiteral("words.hst"))).split('\n'))
        if (line.startsWith(english + '\t'))
            return QString::fromUtf8(line);
    return {};
}

void tst_DrillDictionary::dictionaryWordTakenBackMakesAPerfectScore()
{
    startDrill(form->bt_Eiwa, writeList(shiftJisList({{"cat", "ねこ"}})));
    QCOMPARE(form->LabelJapa->text(), QStringLiteral("cat"));
    answer(QStringLiteral("猫"));
    QCOMPARE(probe->missCount(), 1);
    QCOMPARE(form->LabelMes->text(), QStringLiteral("( ねこ )"));
    QCOMPARE(form->LabelHint->text(),
             QStringLiteral("辞書では「猫」も cat の意味です（F2 それも正解）"));

    QTest::keyClick(form->WordEdit, Qt::Key_F2);
    // As after a right answer to the last question: the drill end, with no retry to offer.
    QCOMPARE(probe->missCount(), 0);
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(form->LabelHint->text(), QString());
    QCOMPARE(modals->seen, QStringList{"QFileDialog"});
    QCOMPARE(readAll(dir->filePath(QStringLiteral("words.scr"))), scoreLine(0, 0, 1));
    QCOMPARE(historyLine("cat"),
             QStringLiteral("cat\tねこ\t英和\t2\t1\t0\t2027-03-10\t2027-03-12"));
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("それも正解として数えました（F2）"));
}

void tst_DrillDictionary::secondMissTakenBackLeavesTheFirst()
{
    startDrill(form->bt_Eiwa, writeList(shiftJisList({{"dog", "いぬ"}})));
    answer(QStringLiteral("ねこ"));
    answer(QStringLiteral("犬"));
    QCOMPARE(probe->missCount(), 2);
    // No dictionary word here: the hint line stays empty, F2 works all the same.
    QCOMPARE(form->LabelHint->text(), QString());
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::keyClick(form->WordEdit, Qt::Key_F2);
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(readAll(dir->filePath(QStringLiteral("words.scr"))), scoreLine(0, 1, 1));
    QCOMPARE(historyLine("dog"),
             QStringLiteral("dog\tいぬ\t英和\t1\t0\t1\t2027-03-10\t2027-03-11"));
}

void tst_DrillDictionary::f2WithoutAMissToTakeBackDoesNothing()
{
    startDrill(form->bt_Waei,
               writeList(shiftJisList({{"one", "一"}, {"two", "二"}, {"six", "六"}})));
    // Before any answer.
    QTest::keyClick(form->WordEdit, Qt::Key_F2);
    QCOMPARE(probe->currentIndex(), 1);
    // After a right answer.
    answer(probe->expectedText());
    QTest::keyClick(form->WordEdit, Qt::Key_F2);
    QCOMPARE(probe->currentIndex(), 2);
    // After a miss already answered right: that Enter closed the miss.
    answer(QStringLiteral("wrong"));
    answer(probe->expectedText());
    QTest::keyClick(form->WordEdit, Qt::Key_F2);
    QCOMPARE(probe->currentIndex(), 3);
    QCOMPARE(probe->missCount(), 1);
    QCOMPARE(probe->missEnglish(1), probe->deckEnglish(2));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(3/3)"));
}

void tst_DrillDictionary::alternativesOnTheListAreEachRight()
{
    startDrill(form->bt_Waei,
               writeList(shiftJisList({{"big / large", "大きい"}, {"(to) run", "走る"}})));
    for (int k = 1; k <= 2; ++k)
        answer(probe->expected() == "(to) run" ? QStringLiteral("run") : QStringLiteral("large"));
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(readAll(dir->filePath(QStringLiteral("words.scr"))), scoreLine(1, 0, 2));
}

void tst_DrillDictionary::pronunciationUnderThePrompt()
{
    const QList<QWidget*> specified = {form->LabelJapa, form->WordEdit, form->LabelMes,
                                       form->LabelHint, form->LabelCount};
    QList<QRect> places;
    for (QWidget* w : specified)
        places << w->geometry();

    startDrill(form->bt_Eiwa,
               writeList(shiftJisList({{"apple", "りんご"}, {"blick", "ぶりっく"}})));
    auto* label = form->findChild<QLabel*>(QStringLiteral("LabelPron"));
    QVERIFY(label);
    // The dictionary's transcription for apple; flite's lexicon for a word the dictionary lacks.
    const QString expected = probe->prompt(1) == QLatin1String("apple") ? QStringLiteral("/ˈæp.əl/")
                                                                        : QStringLiteral("/ˈblɪk/");
    QCOMPARE(label->text(), expected);
    QVERIFY(label->isVisible());
    QCOMPARE(label->accessibleDescription(), QStringLiteral("発音記号"));
    // Inside the window, clear of every specified control, none of which moved.
    QVERIFY(form->centralWidget()->rect().contains(label->geometry()));
    for (qsizetype i = 0; i < specified.size(); ++i) {
        QCOMPARE(specified[i]->geometry(), places[i]);
        QVERIFY(!specified[i]->geometry().intersects(label->geometry()));
    }

    // The switch beside the speaker's hides it, and the choice is kept.
    auto* toggle = form->findChild<QToolButton*>(QStringLiteral("PronunciationSwitch"));
    QVERIFY(toggle->isChecked());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!label->isVisible());
    answer(probe->expectedText());
    QVERIFY(!label->isVisible());
    QVERIFY(!pronunciationsetting::isOn());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(label->isVisible());
}

void tst_DrillDictionary::pronunciationOfTheAnsweredWord()
{
    startDrill(form->bt_Waei, writeList(shiftJisList({{"apple", "りんご"}})));
    auto* label = form->findChild<QLabel*>(QStringLiteral("LabelPron"));
    // The English is not given away before the answer.
    QVERIFY(!label->isVisible());
    answer(QStringLiteral("aple"));
    QCOMPARE(label->text(), QStringLiteral("apple  /ˈæp.əl/"));
    QVERIFY(label->isVisible());
}

QTEST_MAIN(tst_DrillDictionary)
#include "tst_DrillDictionary.moc"
