// The editor's dictionary through its real widgets: Ctrl+D on a word, the list of senses, and
// the chosen translation written where the list's form wants it. A dictionary of our own is made
// for the tests; the one Debian installs is checked where it is.
#include "DictZipWriter.h"
#include "EditerTestSupport.h"
#include "dictionary/Dictionary.h"
#include "editor/WordLookup.h"

#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

using namespace editortest;

namespace {

// Stops the whole run with qFatal when the file cannot be opened or fewer bytes than given are
// written, so no test runs against a half-written dictionary.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// Each test gets a fresh, shown and focused editor from init, and cleanup deletes it. The
// dictionary files are written once, in initTestCase, and serve every test.
class tst_WordLookup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writesTheChosenTranslation_data();
    void writesTheChosenTranslation();
    void wordTheDictionaryLacksIsSaidSo();
    void menuHiddenWithoutDictionary();
    void debianDictionaryOffersApple();

private:
    QListWidget* senseList() const;
    QDockWidget* panel() const;

    // The folder and the dictionary files in it last as long as the test object, so every test can
    // point the lookup back at them.
    QTemporaryDir dictionaryFolder;
    // Owned by the test and null between tests. Both helpers below search inside it.
    TFormEdit* editor = nullptr;
};

void tst_WordLookup::initTestCase()
{
    // Two entries. In the list, the first row shows the headword "lamp  /læmp/", and the Down
    // presses then pick among 灯り, ランプ and 電灯 in that order: 0 downs gives 灯り, 1 gives ランプ, 2 gives
    // 電灯.
    const auto [index, text] = testdict::dictionary({
        {"lamp", "lamp //læmp// <n>\n1. 灯り, ランプ\nlight source\n2. 電灯\nelectric light\n"},
        {"swim", "swim //swɪm// <v>\n1. 泳ぐ\nto move through water\n"},
    });
    writeFile(dictionaryFolder.filePath("freedict-eng-jpn.index"), index);
    writeFile(dictionaryFolder.filePath("freedict-eng-jpn.dict.dz"), testdict::dictzip(text, 32));
    // Static, so it affects every editor built afterwards. menuHiddenWithoutDictionary shows that
    // an editor built after pointing at an empty folder has no dictionary.
    dictionary::Dictionary::useFolder(dictionaryFolder.path());
}

void tst_WordLookup::init()
{
    editor = new TFormEdit;
    editor->show();
    // The focus checks and key clicks below need the window to be the active one.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    // Ctrl+D has to reach the text area for the lookup to start from the word at the cursor.
    editor->Memo1->setFocus();
}

void tst_WordLookup::cleanup()
{
    stopLiveWatches();
    delete editor;
    editor = nullptr;
    // Some tests point the lookup at an empty folder or at /usr/share/dictd. Pointing back here
    // means the next test's editor finds the test dictionary again.
    dictionary::Dictionary::useFolder(dictionaryFolder.path());
}

// Found by object name. This is null where the editor never made the list, which only
// menuHiddenWithoutDictionary allows for its panel.
QListWidget* tst_WordLookup::senseList() const
{
    return editor->findChild<QListWidget*>(QStringLiteral("SenseList"));
}

QDockWidget* tst_WordLookup::panel() const
{
    return editor->findChild<QDockWidget*>(QStringLiteral("DictionaryPanel"));
}

void tst_WordLookup::writesTheChosenTranslation_data()
{
    // The window title's extension chooses the line form. before and cursorAt set the text and the
    // cursor, downs counts Down presses before Enter, and after and cursorAfter are the expected
    // text and cursor.
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursorAt");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    // Typed, looked up, chosen with Enter: the Japanese line follows, then the next word's line.
    QTest::addRow("two lines, first translation") << "words.txt"
                                                  << "lamp" << 4 << 0 << "lamp\n灯り\n"
                                                  << 8;
    // The cursor lands on the next word's line: "lamp\n" is 5 characters, plus the two of 電灯 and a
    // newline, giving 8.
    QTest::addRow("two lines, third translation") << "words.txt"
                                                  << "lamp" << 4 << 2 << "lamp\n電灯\n"
                                                  << 8;
    // "lamps" is still shown under the headword lamp. The cursor is 9, because the word is one
    // letter longer.
    QTest::addRow("inflected form") << "words.txt"
                                    << "lamps" << 5 << 0 << "lamps\n灯り\n"
                                    << 9;
    // The cursor sits inside lamp, so the translation goes on the line below it, before the
    // existing swim pair: 5 + 3 (ランプ) + 1 gives 9, the start of swim.
    QTest::addRow("before the next pair")
        << "words.txt"
        << "lamp\nswim\n泳ぐ" << 2 << 1 << "lamp\nランプ\nswim\n泳ぐ" << 9;
    QTest::addRow("tab line, empty field") << "words.tsv"
                                           << "lamp\t" << 2 << 0 << "lamp\t灯り\n"
                                           << 8;
    // The old second field is replaced and "note" is kept. The cursor goes to the end, 5 + 2 + 5 +
    // 1 = 13, past the added newline.
    QTest::addRow("tab line, fields kept") << "words.tsv"
                                           << "lamp\told\tnote" << 0 << 0 << "lamp\t灯り\tnote\n"
                                           << 13;
    // The comma separates the word from its translation here: 4 + 1 + 2 + 1 gives 8.
    QTest::addRow("csv line") << "words.csv"
                              << "lamp" << 4 << 0 << "lamp,灯り\n"
                              << 8;
}

void tst_WordLookup::writesTheChosenTranslation()
{
    QFETCH(QString, windowTitle);
    QFETCH(QString, before);
    QFETCH(int, cursorAt);
    QFETCH(int, downs);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    editor->setWindowTitle(windowTitle);
    editor->Memo1->setPlainText(before);
    QTextCursor cursor = editor->Memo1->textCursor();
    cursor.setPosition(cursorAt);
    editor->Memo1->setTextCursor(cursor);

    QTest::keyClick(editor->Memo1, Qt::Key_D, Qt::ControlModifier);
    // Retried until it succeeds or times out, so the panel may appear after pending events are
    // processed.
    QTRY_VERIFY(panel()->isVisible());
    QTRY_VERIFY(senseList()->hasFocus());
    // Every row expects the lamp headword first, including the inflected "lamps" row.
    QCOMPARE(senseList()->item(0)->text(), QStringLiteral("lamp  /læmp/"));
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(senseList(), Qt::Key_Down);
    QTest::keyClick(senseList(), Qt::Key_Return);

    QCOMPARE(editor->Memo1->toPlainText(), after);
    QCOMPARE(editor->Memo1->textCursor().position(), cursorAfter);
    // The panel must already be hidden right after Enter. Focus going back to the text is waited
    // for instead.
    QVERIFY(!panel()->isVisible());
    QTRY_VERIFY(editor->Memo1->hasFocus());
}

void tst_WordLookup::wordTheDictionaryLacksIsSaidSo()
{
    editor->Memo1->setPlainText(QStringLiteral("xyzzy"));
    editor->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->Memo1, Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(panel()->isVisible());
    QCOMPARE(senseList()->count(), 1);
    // The only row is the not-found message, so there is nothing to choose.
    QCOMPARE(senseList()->item(0)->text(), QStringLiteral("「xyzzy」は辞書にありません"));
    // Nothing to choose: Enter writes nothing, Escape goes back to the text.
    QTest::keyClick(senseList(), Qt::Key_Return);
    // Enter on the message row leaves the text as it was.
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("xyzzy"));
    QTest::keyClick(senseList(), Qt::Key_Escape);
    QVERIFY(!panel()->isVisible());
    QTRY_VERIFY(editor->Memo1->hasFocus());
}

void tst_WordLookup::menuHiddenWithoutDictionary()
{
    const QMenu* menu = editor->findChild<QMenu*>(QStringLiteral("DictionaryMenu"));
    QVERIFY(menu);
    QVERIFY(menu->menuAction()->isVisible());
    // 辞書(&D) stands just before 読上げ(&R).
    const QList<QAction*> bar = editor->MainMenu1->actions();
    // The menu's place among the menu bar's actions. The next action there must be the
    // reading-aloud menu.
    const qsizetype at = bar.indexOf(menu->menuAction());
    QCOMPARE(bar.value(at + 1)->text(), QStringLiteral("読上げ(&R)"));
    QCOMPARE(menu->title(), QStringLiteral("辞書(&D)"));
    QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("英単語を引く"));

    QTemporaryDir empty;
    // Only editors built after this see the empty folder. cleanup restores the test folder, and
    // the empty folder goes away when this function ends.
    dictionary::Dictionary::useFolder(empty.path());
    TFormEdit without;
    const QMenu* hidden = without.findChild<QMenu*>(QStringLiteral("DictionaryMenu"));
    QVERIFY(!hidden->menuAction()->isVisible());
    // The lookup action is disabled as well as hidden, so Ctrl+D does not run it.
    QVERIFY(!hidden->actions().value(0)->isEnabled());
    // Ctrl+D is then the text area's own key again.
    without.Memo1->setPlainText(QStringLiteral("lamp"));
    QTest::keyClick(without.Memo1, Qt::Key_D, Qt::ControlModifier);
    const QDockWidget* dock = without.findChild<QDockWidget*>(QStringLiteral("DictionaryPanel"));
    // Passes both when this editor made no panel and when the panel exists but stays hidden.
    QVERIFY(!dock || !dock->isVisible());
}

void tst_WordLookup::debianDictionaryOffersApple()
{
    // Set before the installed check so that the check looks in the Debian folder. cleanup points
    // back to the test folder.
    dictionary::Dictionary::useFolder(QStringLiteral("/usr/share/dictd"));
    if (!dictionary::Dictionary::englishJapanese().isInstalled())
        QSKIP("dict-freedict-eng-jpn is not installed");
    TFormEdit withDebian;
    withDebian.show();
    QVERIFY(QTest::qWaitForWindowActive(&withDebian));
    withDebian.Memo1->setFocus();
    // Typing leaves the cursor right after "apple", which is the word looked up.
    QTest::keyClicks(withDebian.Memo1, QStringLiteral("apple"));
    QTest::keyClick(withDebian.Memo1, Qt::Key_D, Qt::ControlModifier);
    auto* list = withDebian.findChild<QListWidget*>(QStringLiteral("SenseList"));
    QTRY_VERIFY(list->isVisible());
    QStringList offered;
    for (int row = 0; row < list->count(); ++row)
        offered << list->item(row)->data(Qt::UserRole).toString();
    QVERIFY(offered.contains(QStringLiteral("林檎")));
    QVERIFY(offered.contains(QStringLiteral("りんご")));
    // りんご chosen with the arrow keys, as a learner would.
    while (list->currentItem()->data(Qt::UserRole).toString() != QStringLiteral("りんご"))
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // The chosen translation goes on its own line after "apple", followed by a newline.
    QCOMPARE(withDebian.Memo1->toPlainText(), QStringLiteral("apple\nりんご\n"));
    withDebian.hide();
}

QTEST_MAIN(tst_WordLookup)
#include "tst_WordLookup.moc"
