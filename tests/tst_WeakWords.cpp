// The weak words under the score chart, through the real editor and its score view: the most
// missed pairs of the history beside the score file, what a screen reader is given, and the
// missed pairs saved through the real save dialog as a word list that the main window drills.
#include "EditerTestSupport.h"
#include "QuizProbe.h"
#include "app/PictureButton.h"
#include "editor/ScoreChart.h"
#include "editor/WeakWordsPanel.h"
#include "record/WordHistory.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "wordlists/TwoLineReader.h"

#include <QAccessible>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace editortest;

Q_DECLARE_METATYPE(TextEncoding)

class tst_WeakWords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mostMissedPerDirectionAndSavedAsAList_data();
    void mostMissedPerDirectionAndSavedAsAList();
    void scoreFileWithoutHistoryShowsNoWeakWords();
    void historyWithoutMissesHasNothingToSave();
    void pairsThatLeftTheListAreNoWeakWords();
    void weakWordSaveKeepsAWordWithALineBreak();

private:
    void inScoreView(const QString& path, const std::function<void()>& body);
    ScoreChart* chartWindow() const { return editor->findChild<ScoreChart*>(); }
    QString writeFile(const QString& name, const QByteArray& bytes);

    TFormEdit* editor = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_WeakWords::init()
{
    dir = std::make_unique<QTemporaryDir>();
    editor = new TFormEdit;
}

void tst_WeakWords::cleanup()
{
    delete editor;
    editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " left open"));
}

QString tst_WeakWords::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = dir->filePath(name);
    if (!writeBytes(path, bytes))
        qFatal("cannot write the fixture");
    return path;
}

void tst_WeakWords::inScoreView(const QString& path, const std::function<void()>& body)
{
    QTimer::singleShot(0, editor, [&] {
        answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, path); });
        editor->N2->trigger();
        body();
        editor->Exit1->trigger();
    });
    editor->showModal();
}

void tst_WeakWords::mostMissedPerDirectionAndSavedAsAList_data()
{
    QTest::addColumn<QByteArray>("scoreFile");
    QTest::addColumn<QByteArray>("wordList"); // beside the score file, when not empty
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<TextEncoding>("encoding");
    const QByteArray shiftJisScore = sjis::fromUtf8Literal("2027/03/10英和 = 3/12") + "\r\n";
    // Without the list, the score file, which the drill writes as its list, tells.
    QTest::addRow("Shift-JIS, CR LF score file")
        << shiftJisScore << QByteArray() << QByteArray("\r\n") << TextEncoding::shiftJis;
    QTest::addRow("UTF-8, LF score file") << QByteArray("2027/03/10英和 = 3/12\n") << QByteArray()
                                          << QByteArray("\n") << TextEncoding::utf8;
    // A score file begun before the list was changed: the list decides. The list holds every
    // pair of the history, so all of them are its weak words.
    QByteArray wholeList;
    for (int i = 1; i <= 12; ++i)
        wholeList += QStringLiteral("w%1\n単語%1\n").arg(i).toUtf8();
    wholeList += QStringLiteral("known\n既知\nonly\nだけ\n").toUtf8();
    QTest::addRow("UTF-8, LF list beside")
        << shiftJisScore << wholeList << QByteArray("\n") << TextEncoding::utf8;
    // UTF-16 is read only with its mark, and its line ends are two bytes like every character.
    QByteArray wholeList16;
    for (int i = 1; i <= 12; ++i)
        wholeList16 += *textcodec::fromUnicode(QStringLiteral("w%1\r\n単語%1\r\n").arg(i),
                                               TextEncoding::utf16le);
    wholeList16 += *textcodec::fromUnicode(QStringLiteral("known\r\n既知\r\nonly\r\nだけ\r\n"),
                                           TextEncoding::utf16le);
    QTest::addRow("UTF-16 LE, CR LF list beside")
        << shiftJisScore << QByteArray("\xFF\xFE") + wholeList16 << QByteArray("\r\n")
        << TextEncoding::utf16le;
}

void tst_WeakWords::mostMissedPerDirectionAndSavedAsAList()
{
    QFETCH(QByteArray, scoreFile);
    QFETCH(QByteArray, wordList);
    QFETCH(QByteArray, lineEnd);
    QFETCH(TextEncoding, encoding);

    // Twelve pairs missed in 英和, w1 once up to w12 twelve times, w5 and w6 missed as often as
    // each other but w6 in a lower box; one pair never missed; two missed in 和英, one of them
    // also in 英和.
    QByteArray history = wordhistory::headerLine() + '\n';
    for (int i = 1; i <= 12; ++i) {
        const int misses = i == 6 ? 5 : i;
        const int box = i == 6 ? 1 : 3;
        history += QStringLiteral("w%1\t単語%1\t英和\t%2\t2\t%3\t2027-03-01\t2027-03-05\n")
                       .arg(i)
                       .arg(box)
                       .arg(misses)
                       .toUtf8();
    }
    history += QStringLiteral("known\t既知\t英和\t7\t9\t0\t2027-03-01\t2027-04-30\n"
                              "w12\t単語12\t和英\t1\t0\t2\t2027-03-01\t2027-03-02\n"
                              "only\tだけ\t和英\t2\t3\t1\t2027-03-01\t2027-03-03\n")
                   .toUtf8();
    const QString score = writeFile(QStringLiteral("words.scr"), scoreFile);
    writeFile(QStringLiteral("words.hst"), history);
    if (!wordList.isEmpty())
        writeFile(QStringLiteral("words.txt"), wordList);
    const QString saved = dir->filePath(QStringLiteral("weak.txt"));

    QStringList rows;
    QString heading, accessibleName, accessibleDescription, suggested, spokenName;
    QStringList spokenFirstRow;
    bool panelShown = false;
    inScoreView(score, [&] {
        WeakWordsPanel* panel = chartWindow()->weakWords();
        panelShown = panel->isVisible();
        heading = panel->heading()->text();
        QTreeWidget* list = panel->list();
        accessibleName = list->accessibleName();
        accessibleDescription = list->accessibleDescription();
        // What a screen reader is handed: the list's name and its rows, cell by cell.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(list);
        if (read && read->tableInterface()) {
            spokenName = read->text(QAccessible::Name);
            for (int c = 0; c < read->tableInterface()->columnCount(); ++c) {
                QAccessibleInterface* cell = read->tableInterface()->cellAt(0, c);
                spokenFirstRow << (cell ? cell->text(QAccessible::Name) : QString());
            }
        }
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            rows << cells.join(QLatin1Char(' '));
        }
        answerModal<QFileDialog>([&](QFileDialog* dialog) {
            suggested = dialog->selectedFiles().value(0);
            typeFileName(dialog, saved);
        });
        QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
    });
    QVERIFY(panelShown);
    QCOMPARE(heading, QStringLiteral("苦手な単語（1 回以上間違えた単語は 13 組）"));
    QCOMPARE(rows,
             (QStringList{"英和 w12 単語12 12 3", "英和 w11 単語11 11 3", "英和 w10 単語10 10 3",
                          "英和 w9 単語9 9 3", "英和 w8 単語8 8 3", "英和 w7 単語7 7 3",
                          "英和 w6 単語6 5 1", "英和 w5 単語5 5 3", "英和 w4 単語4 4 3",
                          "英和 w3 単語3 3 3", "和英 w12 単語12 2 1", "和英 only だけ 1 2"}));
    QCOMPARE(accessibleName, QStringLiteral("苦手な単語"));
    QCOMPARE(spokenName, QStringLiteral("苦手な単語"));
    QCOMPARE(spokenFirstRow, (QStringList{"英和", "w12", "単語12", "12", "3"}));
    QVERIFY2(accessibleDescription.startsWith(QStringLiteral("英和 w12 単語12 ミス 12 回 箱 3、")),
             qPrintable(accessibleDescription));
    QVERIFY(accessibleDescription.endsWith(QStringLiteral("和英 only だけ ミス 1 回 箱 2")));
    QCOMPARE(suggested, dir->filePath(QStringLiteral("words_苦手.txt")));

    // Every pair missed at least once, once each, in the history's order: two lines a pair in
    // the list's encoding and line ends.
    QByteArray expected =
        textcodec::isWide(encoding) ? textcodec::byteOrderMarkOf(encoding).toByteArray() : "";
    const auto line = [&](const QString& text) {
        expected += *textcodec::fromUnicode(text + QString::fromLatin1(lineEnd), encoding);
    };
    for (int i = 1; i <= 12; ++i) {
        line(QStringLiteral("w%1").arg(i));
        line(QStringLiteral("単語%1").arg(i));
    }
    line(QStringLiteral("only"));
    line(QStringLiteral("だけ"));
    QCOMPARE(readBytes(saved), expected);

    // The drill's own reader takes it as a list of 13 pairs.
    const wordlists::WordList list = wordlists::TwoLineReader().read({saved, readBytes(saved)});
    const TextEncoding drilledIn =
        encoding == TextEncoding::shiftJis ? TextEncoding::shiftJis : TextEncoding::utf8;
    QCOMPARE(list.wordEncoding, drilledIn);
    QCOMPARE(list.pairs.size(), std::size_t(13));
    QCOMPARE(list.pairs[12].english, QByteArray("only"));
    QCOMPARE(textcodec::toUnicode(list.pairs[0].japanese, drilledIn), QStringLiteral("単語1"));

    // And the main window drills it to the end.
    TFormStart form;
    QuizProbe probe(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, saved); });
    QTest::mouseClick(form.bt_Waei, Qt::LeftButton);
    QCOMPARE(probe.wordCount(), 13);
    for (int k = 1; k <= 13; ++k) {
        typeText(form.WordEdit, probe.expectedText());
        QTest::keyClick(form.WordEdit, Qt::Key_Return);
    }
    QCOMPARE(form.WordEdit->text(), QStringLiteral("全問終了"));
    QVERIFY(readBytes(dir->filePath(QStringLiteral("weak.scr")))
                .endsWith(*textcodec::fromUnicode(
                    QStringLiteral("0/13  ◎") + QString::fromLatin1(lineEnd), encoding)));
}

void tst_WeakWords::scoreFileWithoutHistoryShowsNoWeakWords()
{
    const QString score =
        writeFile(QStringLiteral("words.scr"), sjis::fromUtf8Literal("2027/03/10英和 = 3/12\r\n"));
    bool panelShown = true;
    QSize chartSize;
    inScoreView(score, [&] {
        panelShown = chartWindow()->weakWords()->isVisible();
        chartSize = chartWindow()->size();
    });
    QVERIFY(!panelShown);
    QCOMPARE(chartSize, QSize(680, 460));
}

void tst_WeakWords::historyWithoutMissesHasNothingToSave()
{
    const QString score =
        writeFile(QStringLiteral("words.scr"), sjis::fromUtf8Literal("2027/03/10英和 = 0/1\r\n"));
    writeFile(QStringLiteral("words.hst"),
              wordhistory::headerLine() +
                  "\napple\tりんご\t英和\t2\t1\t0\t2027-03-10\t2027-03-12\n");
    QString heading;
    bool canSave = true;
    int rows = -1;
    inScoreView(score, [&] {
        WeakWordsPanel* panel = chartWindow()->weakWords();
        heading = panel->heading()->text();
        canSave = panel->saveButton()->isEnabled();
        rows = panel->list()->topLevelItemCount();
    });
    QCOMPARE(heading, QStringLiteral("苦手な単語: まだありません"));
    QVERIFY(!canSave);
    QCOMPARE(rows, 0);
}

void tst_WeakWords::pairsThatLeftTheListAreNoWeakWords()
{
    // A CSV list's record, named after it whole; 台所 edited to キッチン since, ghost left the
    // list.
    writeFile(QStringLiteral("words.csv"), QByteArray("kitchen,キッチン\n"));
    // A .txt list of the same name keeps a record of its own, never shown for the CSV list.
    writeFile(QStringLiteral("words.hst"),
              wordhistory::headerLine() + "\nother\t他\t英和\t1\t0\t9\t2027-03-10\t2027-03-11\n");
    const QString score =
        writeFile(QStringLiteral("words.csv.scr"), QByteArray("2027/03/10英和 = 8/2\n"));
    writeFile(QStringLiteral("words.csv.hst"),
              wordhistory::headerLine() + "\nkitchen\t台所\t英和\t1\t0\t3\t2027-03-10\t2027-03-11\n"
                                          "ghost\t幽霊\t英和\t1\t0\t5\t2027-03-10\t2027-03-11\n");
    QString heading;
    QStringList rows;
    inScoreView(score, [&] {
        WeakWordsPanel* panel = chartWindow()->weakWords();
        heading = panel->heading()->text();
        QTreeWidget* list = panel->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            rows << cells.join(QLatin1Char(' '));
        }
    });
    QCOMPARE(heading, QStringLiteral("苦手な単語（1 回以上間違えた単語は 1 組）"));
    QCOMPARE(rows, QStringList{"英和 kitchen キッチン 3 1"});
}

void tst_WeakWords::weakWordSaveKeepsAWordWithALineBreak()
{
    // Recorded from a CSV field "run<CR LF>ran" before such fields were read as one line.
    const wordhistory::History history =
        wordhistory::parse(wordhistory::headerLine() +
                           "\nrun\\r\\n  ran\t走る\t和英\t1\t0\t1\t2027-03-01\t2027-03-02\n"
                           "cat\tね\\nこ\t英和\t1\t0\t2\t2027-03-01\t2027-03-02\n");
    const std::vector<weakwords::Pair> pairs = weakwords::missedPairs(history);
    QCOMPARE(pairs.size(), std::size_t(2));
    QCOMPARE(pairs[0].english, QStringLiteral("run ran"));
    QCOMPARE(pairs[0].japanese, QStringLiteral("走る"));
    QCOMPARE(pairs[1].japanese, QStringLiteral("ね こ"));
    const auto bytes =
        weakwords::wordListBytes(pairs, {TextEncoding::utf8, false, LineEnd::lineFeed});
    QVERIFY(bytes);
    QCOMPARE(*bytes, QByteArray("run ran\n走る\ncat\nね こ\n"));
}

QTEST_MAIN(tst_WeakWords)
#include "tst_WeakWords.moc"
