// The editor's clipboard and delete commands, their shortcuts, and the font and colour commands.
#include "EditerTestSupport.h"

#include "desktop/JapaneseFonts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTextBlock>

using namespace editortest;

// Qt Test fixture for the editor: each test gets a fresh, shown and active editor from init, and
// cleanup deletes it and fails the test if any top-level window is still visible.
class TestEditerEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlDelete_data();
    void ctrlDelete();
    void ctrlDeleteOfAllTextStillAsksOnExit();
    void altNeverTypes_data();
    void altNeverTypes();
    void shortcutsReachMenuCommands_data();
    void shortcutsReachMenuCommands();
    void cutAndCopyWithoutSelectionChangeNothing();
    void pasteOfEmptyClipboardChangesNothing();
    void shiftEnterStartsALine();
    void fontDialogOpensWithItsOwnLastFont();
    void fontDialogChoosesTextColour();
    void colourCode_data();
    void colourCode();
    void appearanceKeptForNextShowing();

private:
    void select(int from, int to);
    void pickColour(const QColor& colour, bool accept, QColor* openedWith = nullptr);

    // Owned by the fixture; created in init, deleted and set back to null in cleanup, so no state
    // carries from one test to the next.
    TFormEdit* editor = nullptr;
};

void TestEditerEdit::initTestCase()
{
    // The faces the program draws with, as its start-up maps them.
    mapJapaneseFontNames();
}

void TestEditerEdit::init()
{
    // A new window for each test, waited on until active so that key clicks reach the text area
    // and its shortcuts.
    editor = new TFormEdit;
    editor->show();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    editor->Memo1->setFocus();
    // Paste tests start from an empty clipboard; pasteOfEmptyClipboardChangesNothing relies on
    // this and sets no text of its own.
    QGuiApplication::clipboard()->clear();
}

void TestEditerEdit::cleanup()
{
    stopLiveWatches();
    delete editor;
    editor = nullptr;
    // A dialog that a test opened and never answered shows up here by its object name and fails
    // that test.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " left open"));
}

// The anchor goes to `from` and the cursor to `to`, so equal values leave a bare cursor with no
// selection, as in the "nothing selected" rows.
void TestEditerEdit::select(int from, int to)
{
    QTextCursor cursor = editor->Memo1->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->Memo1->setTextCursor(cursor);
}

void TestEditerEdit::ctrlDelete_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("left");
    // The text area alone would delete the next word; the menu command empties everything,
    // as one edit that Ctrl+Z takes back.
    QTest::addRow("nothing selected") << "one two\nthree" << 4 << 4 << "";
    // Positions 4 to 8 of "one two\nthree" cover "two\n", so the line break goes too and "one "
    // joins "three".
    QTest::addRow("selection") << "one two\nthree" << 4 << 8 << "one three";
    QTest::addRow("nothing selected, empty text") << "" << 0 << 0 << "";
}

void TestEditerEdit::ctrlDelete()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, left);
    // Read from a file and saved: the flag is down, and only the command can raise it.
    editor->Memo1->setPlainText(text);
    QVERIFY(!isModified(editor));
    select(from, to);

    QTest::keyClick(editor->Memo1, Qt::Key_Delete, Qt::ControlModifier);

    QCOMPARE(editor->Memo1->toPlainText(), left);
    // The flag rises only when the text changed; in the empty-text row, nothing is deleted and it
    // stays down.
    QCOMPARE(isModified(editor), left != text);

    // Undo must restore the text in one step and take the flag back down with it.
    QTest::keyClick(editor->Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->Memo1->toPlainText(), text);
    QVERIFY(!isModified(editor));
}

void TestEditerEdit::ctrlDeleteOfAllTextStillAsksOnExit()
{
    // The story of the fault: typed text, Ctrl+Del with nothing selected, then the exit.
    QTest::keyClicks(editor->Memo1, "unsaved words");
    QTest::keyClick(editor->Memo1, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(editor->Memo1->toPlainText(), QString());

    // The question is answered with its Cancel button, so the exit must both ask and then leave
    // the window open.
    SeenBox question;
    answerBox(question, QStringLiteral("キャンセル"));
    editor->FileEnd->trigger();
    QVERIFY(question.shown);
    QVERIFY(editor->isVisible());

    QTest::keyClick(editor->Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("unsaved words"));
}

void TestEditerEdit::altNeverTypes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // An empty name means no popup may open for that key.
    QTest::addColumn<QString>("menuShown");
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    QTest::addRow("Alt+Q") << int(Qt::Key_Q) << alt << "";
    QTest::addRow("Alt+W") << int(Qt::Key_W) << alt << "";
    QTest::addRow("Alt+O") << int(Qt::Key_O) << alt << "";
    QTest::addRow("Alt+Shift+E") << int(Qt::Key_E) << (alt | Qt::ShiftModifier) << "";
    QTest::addRow("Alt+1") << int(Qt::Key_1) << alt << "";
    // A menu key still opens its menu, and types nothing either.
    QTest::addRow("Alt+E") << int(Qt::Key_E) << alt << "EditMenu";
}

void TestEditerEdit::altNeverTypes()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, menuShown);
    QTest::keyClicks(editor->Memo1, "word");

    // The column holds the key as an int, so it is cast back to Qt::Key here.
    QTest::keyClick(editor->Memo1, Qt::Key(key), modifiers);

    QString opened;
    // Whatever popup opened is named and closed, so it cannot swallow the typing that follows.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        opened = popup->objectName();
        popup->close();
    }
    QCOMPARE(opened, menuShown);
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("word"));
    // Typing goes on where it was.
    QTest::keyClicks(editor->Memo1, "s");
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("words"));
}

void TestEditerEdit::shortcutsReachMenuCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    // Every row starts from "one two" with "two" selected and 貼 on the clipboard: copy keeps the
    // text, cut and delete leave "one ", paste puts 貼 in place of "two", and only cut and copy
    // change the clipboard.
    QTest::addRow("copy") << "Copy1" << int(Qt::Key_C) << "one two"
                          << "two";
    QTest::addRow("cut") << "Cut1" << int(Qt::Key_X) << "one "
                         << "two";
    QTest::addRow("paste") << "Paste1" << int(Qt::Key_V) << "one 貼"
                           << "貼";
    QTest::addRow("delete") << "Delete1" << int(Qt::Key_Delete) << "one "
                            << "貼";
}

void TestEditerEdit::shortcutsReachMenuCommands()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(QStringLiteral("貼"));
    QTest::keyClicks(editor->Memo1, "one two");
    select(4, 7);
    // The spy on the named action shows the Ctrl key went through the menu command rather than the
    // text area's own handling.
    QSignalSpy triggered(editor->findChild<QAction*>(item), &QAction::triggered);

    QTest::keyClick(editor->Memo1, Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(triggered.count(), 1);
    QCOMPARE(editor->Memo1->toPlainText(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestEditerEdit::cutAndCopyWithoutSelectionChangeNothing()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClicks(editor->Memo1, "text");
    // The flag is lowered after typing, so any change by Cut or Copy would show in the check
    // below.
    editor->Memo1->document()->setModified(false);

    editor->Cut1->trigger();
    editor->Copy1->trigger();

    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("text"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(!isModified(editor));
}

void TestEditerEdit::pasteOfEmptyClipboardChangesNothing()
{
    QTest::keyClicks(editor->Memo1, "text");
    // If anything were pasted, it would replace the first two letters; the text staying "text"
    // shows nothing was.
    select(0, 2);
    editor->Memo1->document()->setModified(false);

    editor->Paste1->trigger();

    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("text"));
    QVERIFY(!isModified(editor));
}

void TestEditerEdit::shiftEnterStartsALine()
{
    QTest::keyClicks(editor->Memo1, "one");
    QTest::keyClick(editor->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor->Memo1, "two");
    // A line separator inside the line would have no Shift-JIS form and could not be saved.
    QCOMPARE(editor->Memo1->document()->blockCount(), 2);
    QCOMPARE(editor->Memo1->document()->firstBlock().text(), QStringLiteral("one"));
}

void TestEditerEdit::fontDialogOpensWithItsOwnLastFont()
{
    QFont openedWith;
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setBold(true);
    answerModal<QFontDialog>([&](QFontDialog* dialog) {
        openedWith = dialog->currentFont();
        dialog->setCurrentFont(chosen);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // The text area is set to 20 points before the dialog opens; the dialog still offers 9, so it
    // does not read the area's current size.
    QFont sized = editor->Memo1->font();
    sized.setPointSize(20);
    editor->Memo1->setFont(sized);
    editor->FontMenu->trigger();

    QCOMPARE(openedWith.pointSize(), 9);
    // Compared through QFontInfo, so this checks the face the name resolves to after the mapping
    // made in initTestCase.
    QCOMPARE(openedWith.family(), QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"))).family());
    QCOMPARE(editor->Memo1->font().family(), chosen.family());
    QCOMPARE(editor->Memo1->font().pointSize(), 14);
    QVERIFY(editor->Memo1->font().bold());
    // The window's own font stays.
    QCOMPARE(editor->font().pointSize(), 9);

    // After the size changed elsewhere, the dialog still opens with its last accepted font, and
    // cancelling it leaves the text area alone.
    sized = editor->Memo1->font();
    // After 14 was accepted, 30 is set by hand; the dialog opens at 14, and its cancel leaves 30
    // in place.
    sized.setPointSize(30);
    editor->Memo1->setFont(sized);
    answerModal<QFontDialog>([&](QFontDialog* dialog) {
        openedWith = dialog->currentFont();
        dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        cancelDialog(dialog);
    });
    editor->FontMenu->trigger();
    QCOMPARE(openedWith.family(), chosen.family());
    QCOMPARE(openedWith.pointSize(), 14);
    QCOMPARE(editor->Memo1->font().pointSize(), 30);
}

void TestEditerEdit::fontDialogChoosesTextColour()
{
    // What one opening of the font dialog offers: each entry's name, its stored colour and the
    // centre pixel of its icon; the current entry; the text of the label that is its buddy; the
    // count of check boxes in the same parent; and the sample's text colour once a pick is made.
    struct Offered
    {
        QStringList names;
        QList<QColor> colours;
        QList<QColor> swatches;
        QString current;
        QString label;
        int effectsBesideIt = 0;
        QColor sample;
    };
    // Answers the font dialog: records what its colour choice offers, picks a colour by its name
    // and accepts or cancels.
    const auto answer = [](Offered& offered, const QString& pick, bool accept) {
        answerModal<QFontDialog>([&offered, pick, accept](QFontDialog* dialog) {
            auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("FontColor"));
            // Without the colour box the dialog is rejected, so the run goes on and the
            // comparisons below fail instead of waiting.
            if (!choice) {
                dialog->reject();
                return;
            }
            for (int i = 0; i < choice->count(); ++i) {
                offered.names << choice->itemText(i);
                offered.colours << choice->itemData(i).value<QColor>();
                // Each swatch is read at the centre of a 16-pixel pixmap, where the icon's fill
                // colour shows.
                const QImage icon = choice->itemIcon(i).pixmap(16).toImage();
                offered.swatches << icon.pixelColor(icon.width() / 2, icon.height() / 2);
            }
            offered.current = choice->currentText();
            for (auto* label : dialog->findChildren<QLabel*>())
                if (label->buddy() == choice)
                    offered.label = label->text();
            offered.effectsBesideIt = choice->parentWidget()->findChildren<QCheckBox*>().size();
            // The pick is made by the shown name, so a renamed entry gives index -1 and no pick.
            choice->setCurrentIndex(choice->findText(pick));
            // Read after the pick, this shows the preview takes the picked colour before the
            // dialog is accepted.
            offered.sample = dialog->findChild<QLineEdit*>("qt_fontDialog_sampleEdit")
                                 ->palette()
                                 .color(QPalette::Text);
            QTest::keyClick(dialog, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
    };
    const QColor startColour = editor->Memo1->palette().color(QPalette::Text);

    Offered first;
    answer(first, QStringLiteral("赤"), true);
    editor->FontMenu->trigger();

    QCOMPARE(first.names,
             QStringList({"黒", "マルーン", "緑", "オリーブ", "ネイビー", "紫", "ティール", "灰色",
                          "シルバー", "赤", "ライム", "黄", "青", "フクシア", "水色", "白"}));
    QList<QColor> basic;
    // Sixteen colours in the same order as the names above, so entry 9, 赤, is 0xFF0000.
    for (const QRgb rgb :
         {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080, 0xC0C0C0,
          0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF})
        basic << QColor::fromRgb(rgb);
    QCOMPARE(first.colours, basic);
    QCOMPARE(first.swatches, basic);
    QCOMPARE(first.current, QStringLiteral("黒"));
    QCOMPARE(first.label, QStringLiteral("色(&C):"));
    // The box shares its parent with exactly two check boxes, the dialog's effect options.
    QCOMPARE(first.effectsBesideIt, 2);
    QCOMPARE(first.sample, QColor(255, 0, 0));
    // Printing takes the text colour from here.
    QCOMPARE(editor->Memo1->palette().color(QPalette::Text), QColor(255, 0, 0));
    // Without this, a red start colour would let the check above pass with no change made.
    QVERIFY(startColour != QColor(255, 0, 0));

    Offered second;
    answer(second, QStringLiteral("青"), false);
    editor->FontMenu->trigger();
    // The second opening starts on the accepted 赤, and its cancelled 青 leaves the text red.
    QCOMPARE(second.current, QStringLiteral("赤"));
    QCOMPARE(editor->Memo1->palette().color(QPalette::Text), QColor(255, 0, 0));

    // The cancelled choice is not what the dialog opens with next.
    Offered third;
    answer(third, QStringLiteral("赤"), false);
    editor->FontMenu->trigger();
    QCOMPARE(third.current, QStringLiteral("赤"));
}

// Opens the colour dialog through N1 and sets the given colour; Return accepts and Escape cancels.
// When openedWith is given, it records the colour the dialog opened with.
void TestEditerEdit::pickColour(const QColor& colour, bool accept, QColor* openedWith)
{
    answerModal<QColorDialog>([=](QColorDialog* dialog) {
        if (openedWith)
            *openedWith = dialog->currentColor();
        dialog->setCurrentColor(colour);
        QTest::keyClick(dialog, accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    editor->N1->trigger();
}

void TestEditerEdit::colourCode_data()
{
    QTest::addColumn<QColor>("acceptedBefore");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("code");
    // An invalid colour in acceptedBefore means no earlier pick.
    QTest::addRow("red") << QColor() << QColor(255, 0, 0) << true << "FF0000";
    QTest::addRow("blue") << QColor() << QColor(0, 0, 255) << true << "0000FF";
    // The code is the colour as RRGGBB hex in capitals, so 0x12, 0x34, 0x56 gives "123456".
    QTest::addRow("red 12 green 34 blue 56")
        << QColor() << QColor(0x12, 0x34, 0x56) << true << "123456";
    // Cancelled with no earlier pick, the label shows 000000, the black the dialog opened with.
    QTest::addRow("cancel before any colour") << QColor() << QColor(0, 255, 0) << false << "000000";
    QTest::addRow("cancel after red")
        << QColor(255, 0, 0) << QColor(0, 255, 0) << false << "FF0000";
}

void TestEditerEdit::colourCode()
{
    QFETCH(QColor, acceptedBefore);
    QFETCH(QColor, chosen);
    QFETCH(bool, accept);
    QFETCH(QString, code);
    const QColor startBackground = editor->Memo1->palette().color(QPalette::Base);
    if (acceptedBefore.isValid())
        pickColour(acceptedBefore, true);

    QColor openedWith;
    pickColour(chosen, accept, &openedWith);

    // The dialog opens with the last accepted colour, or with black before any.
    QCOMPARE(openedWith, acceptedBefore.isValid() ? acceptedBefore : QColor(0, 0, 0));
    QCOMPARE(editor->LabelColor->text(), QStringLiteral("Htm用 ColorData → ") + code);
    // The code stays whole within the panel at the window's stored size.
    QVERIFY(editor->Panel1->contentsRect().contains(editor->LabelColor->geometry()));
    // An accepted colour becomes the background; a cancel keeps the earlier accepted colour, or
    // the starting background if there was none.
    const QColor background =
        accept ? chosen : (acceptedBefore.isValid() ? acceptedBefore : startBackground);
    QCOMPARE(editor->Memo1->palette().color(QPalette::Base), background);
}

void TestEditerEdit::appearanceKeptForNextShowing()
{
    editor->hide();
    // Queued before showModal, this runs from the event loop of that showing: it picks a colour
    // and a size, then closes the window.
    QTimer::singleShot(0, editor, [&] {
        pickColour(QColor(0x12, 0x34, 0x56), true);
        QFont sized = editor->Memo1->font();
        sized.setPointSize(20);
        editor->Memo1->setFont(sized);
        editor->close();
    });
    editor->showModal();

    QColor background;
    int size = 0;
    QString label;
    // A second showing reads back what the first one set; the values are copied out before close,
    // and are checked once showModal returns.
    QTimer::singleShot(0, editor, [&] {
        background = editor->Memo1->palette().color(QPalette::Base);
        size = editor->Memo1->font().pointSize();
        label = editor->LabelColor->text();
        editor->close();
    });
    editor->showModal();
    QCOMPARE(background, QColor(0x12, 0x34, 0x56));
    QCOMPARE(size, 20);
    QCOMPARE(label, QStringLiteral("Htm用 ColorData → 123456"));
}

QTEST_MAIN(TestEditerEdit)
#include "tst_EditerEdit.moc"
