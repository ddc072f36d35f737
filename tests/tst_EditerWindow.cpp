// The editor window's stored layout: menu bar, text area and bottom panel.
#include "EditerTestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

class TestEditerWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuItems_data();
    void menuItems();
    void barCommandsHaveNoDropDown();
    void textAreaAndPanel();

private:
    TFormEdit* editor = nullptr;
};

void TestEditerWindow::init()
{
    editor = new TFormEdit;
}

// Stops the live watches of the shared test support first, then deletes the editor and clears the
// pointer, so that the next row's init starts from a new window.
void TestEditerWindow::cleanup()
{
    editortest::stopLiveWatches();
    delete editor;
    editor = nullptr;
}

// Each row's tag is the title the menu must show, and menuItems compares it with the drop-down's
// title. The three lists run in menu order and hold one entry per action: its object name, its
// caption and its shortcut. An empty caption and an empty shortcut mean the action has none, as
// for the separator Exit2.
void TestEditerWindow::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::addRow("File(&F)") << "File1"
                              << QStringList{"NewMenu",       "OpenMenu", "reopenMenu", "NewSave",
                                             "OverWriteMenu", "Print1",   "Exit2",      "FileEnd"}
                              << QStringList{"新規作成(&N)",
                                             "開く(&O)",
                                             "文字コードを指定して開き直す(&R)",
                                             "新規保存(&A)",
                                             "上書保存(&S)",
                                             "印刷(&P)",
                                             "",
                                             "終了(&X)"}
                              << QStringList{"", "", "", "", "", "", "", ""};
    QTest::addRow("編集(&E)") << "EditMenu" << QStringList{"Copy1", "Cut1", "Paste1", "Delete1"}
                              << QStringList{"コピー(&C)", "切り取り(&T)", "貼り付け(&P)",
                                             "削除(&D)"}
                              << QStringList{"Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Del"};
    QTest::addRow("書式(F)") << "FormatMenu" << QStringList{"FontMenu", "SizeMenu", "N1"}
                             << QStringList{"フォント(&F)", "文字サイズ(&Z)", "背景色指定"}
                             << QStringList{"", "", ""};
}

void TestEditerWindow::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, shortcuts);
    auto* dropDown = editor->findChild<QMenu*>(menu);
    QCOMPARE(dropDown->title(), QString::fromUtf8(QTest::currentDataTag()));
    QStringList names, texts, keys;
    for (const QAction* item : dropDown->actions()) {
        names << item->objectName();
        texts << item->text();
        // PortableText gives the same spelling, such as "Ctrl+Del", on every platform, so the
        // comparison does not depend on the desktop's key names.
        keys << item->shortcut().toString(QKeySequence::PortableText);
    }
    QCOMPARE(names, items);
    QCOMPARE(texts, captions);
    QCOMPARE(keys, shortcuts);
    // The seventh File entry is a separator, which is why its caption in the data is empty.
    if (menu == QLatin1String("File1"))
        QVERIFY(editor->Exit2->isSeparator());
}

// An entry that opens a menu is named by that menu's object name, and a plain command by its own.
// So "Exit1=終了(&X)" at the end shows that quitting sits straight on the bar, with nothing to
// unfold, while the File menu keeps its own 終了 item.
void TestEditerWindow::barCommandsHaveNoDropDown()
{
    QStringList onBar;
    for (const QAction* item : editor->MainMenu1->actions())
        onBar << (item->menu() ? item->menu()->objectName() : item->objectName()) + "=" +
                     item->text();
    QCOMPARE(onBar, QStringList({"File1=File(&F)", "EditMenu=編集(&E)", "FormatMenu=書式(F)",
                                 "N2=成績(&S)", "GraphMenu=グラフ(&G)", "DictionaryMenu=辞書(&D)",
                                 "SpeakMenu=読上げ(&R)", "Exit1=終了(&X)"}));
}

void TestEditerWindow::textAreaAndPanel()
{
    // The window is shown and exposed before any position or size is read, so the layout has been
    // applied to the geometry compared below.
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCOMPARE(editor->pos(), QPoint(187, 40));
    QCOMPARE(editor->windowTitle(), QString());
    QCOMPARE(editor->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(editor->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(editor->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(editor->Memo1->accessibleName(), QStringLiteral("本文"));
    QCOMPARE(editor->Memo1->font().pointSize(), 9);
    QCOMPARE(editor->Panel1->height(), 25);
    // The panel spans the central widget's full width and ends on its last row. Its geometry is
    // compared with the central widget's own rectangle, so it sits flush at the bottom.
    QCOMPARE(editor->Panel1->width(), editor->centralWidget()->width());
    QCOMPARE(editor->Panel1->geometry().bottom(), editor->centralWidget()->rect().bottom());
    QCOMPARE(editor->LabelColor->parentWidget(), editor->Panel1);
    QCOMPARE(editor->LabelColor->pos(), QPoint(320, 8));
    QCOMPARE(editor->LabelColor->text(), QString());
}

QTEST_MAIN(TestEditerWindow)
#include "tst_EditerWindow.moc"
