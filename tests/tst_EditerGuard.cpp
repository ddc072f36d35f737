// The editor's showings, the question that guards modified text, and the exit commands.
#include "EditerTestSupport.h"

#include <QTemporaryDir>

using namespace editortest;

namespace {
const QString fileEndQuestion =
    QStringLiteral("ファイルが更新されています。\n\rファイルを保存してから終了しますか？");
const QString saveQuestion =
    QStringLiteral("ファイルが更新されています。\n\rファイルを保存しますか？");
const QString yes = QStringLiteral("はい(&Y)");
const QString no = QStringLiteral("いいえ(&N)");
const QString cancel = QStringLiteral("キャンセル");

// Runs then() from the event loop once condition() holds.
void whenTrue(std::function<bool()> condition, std::function<void()> then)
{
    // Polls every 10 ms rather than waiting on a signal. The timer has no parent, so it removes
    // itself with deleteLater once the condition holds. Because it is stopped before then() runs,
    // then() runs once even if it spins a nested event loop.
    auto* poll = new QTimer;
    // The lambda copies both std::function objects, so they stay valid after whenTrue returns and
    // its arguments go out of scope.
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (!condition())
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start(10);
}
} // namespace

class TestEditerGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstShowingFileExitAsksAndCancelledSaveDialogKeepsWindow();
    void secondShowingSavesThroughDialogPresetToOldPath_data();
    void secondShowingSavesThroughDialogPresetToOldPath();
    void questionWordingAndNo_data();
    void questionWordingAndNo();
    void questionKeys_data();
    void questionKeys();
    void openAsksBeforeReplacingModifiedText_data();
    void openAsksBeforeReplacingModifiedText();
    void scoreViewExitAsks_data();
    void scoreViewExitAsks();
    void scoreFileOnlyViewedClosesAtOnce_data();
    void scoreFileOnlyViewedClosesAtOnce();
    void closeBoxAsksExitQuestion_data();
    void closeBoxAsksExitQuestion();
    void minimisedEditorStaysModalUntilClosed();
    void activationRunsOnlyAtShowing();

private:
    QAction* item(const QString& name) const { return editor->findChild<QAction*>(name); }

    // Created fresh in init() and deleted in cleanup(), so each test row starts from a new
    // editor's first showing.
    TFormEdit* editor = nullptr;
    // A new temporary directory per row keeps files such as list.txt or keys.txt from one row out
    // of the next.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestEditerGuard::init()
{
    dir = std::make_unique<QTemporaryDir>();
    editor = new TFormEdit;
}

void TestEditerGuard::cleanup()
{
    // Called before the editor is deleted, so nothing armed for this row is left running against a
    // deleted editor.
    stopLiveWatches();
    delete editor;
    editor = nullptr;
    // Any top-level window still visible here fails the row and is named by its objectName, so a
    // dialog that no answerer closed is reported.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " left open"));
}

void TestEditerGuard::firstShowingFileExitAsksAndCancelledSaveDialogKeepsWindow()
{
    SeenBox question;
    bool saveDialogCame = false;
    QString offeredName = QStringLiteral("<none>");
    bool openAfterExit = false;
    QString textAfterExit;
    // The zero-delay single shot runs inside the event loop that showModal() enters. Every action
    // and check in the lambda therefore happens while the editor is shown modally.
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "apple");
        // The answerers are armed before FileEnd is triggered because the question and the save
        // dialog run modally inside trigger(). Nothing after trigger() runs until both are
        // answered.
        answerBox(question, yes);
        answerModal<QFileDialog>([&](QFileDialog* dialog) {
            saveDialogCame = dialog == editor->SaveDialog1;
            offeredName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            cancelDialog(dialog);
        });
        editor->FileEnd->trigger();
        openAfterExit = editor->isVisible();
        textAfterExit = editor->Memo1->toPlainText();
        editor->close();
    });
    editor->showModal();

    QVERIFY(question.shown);
    QCOMPARE(question.title, QStringLiteral("警告"));
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.text, fileEndQuestion);
    QCOMPARE(question.buttons, QStringList({yes, no, cancel}));
    QVERIFY(saveDialogCame);
    // Text that was never saved has no file name to offer, so the save dialog's name field is
    // empty.
    QCOMPARE(offeredName, QString());
    QVERIFY(openAfterExit);
    QCOMPARE(textAfterExit, QStringLiteral("apple"));
}

void TestEditerGuard::secondShowingSavesThroughDialogPresetToOldPath_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addRow("overwrite save") << "OverWriteMenu"
                                    << "";
    QTest::addRow("yes to the File exit question") << "FileEnd" << yes;
    QTest::addRow("yes to the bar exit question") << "Exit1" << yes;
}

void TestEditerGuard::secondShowingSavesThroughDialogPresetToOldPath()
{
    QFETCH(QString, command);
    QFETCH(QString, answer);
    const QString path = dir->filePath(QStringLiteral("list.txt"));
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "first");
        answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, path); });
        // The first showing gives the editor a save path by saving "first" to list.txt. Exit1 then
        // closes without asking because the text was just saved.
        editor->NewSave->trigger();
        editor->Exit1->trigger();
    });
    editor->showModal();
    QCOMPARE(readBytes(path), QByteArray("first"));

    // The caption is empty again but the save path is kept: the save must not go to a file
    // the user cannot see. The dialog offers it; cancelled, nothing is written.
    QString captionAtShowing = QStringLiteral("<not shown>");
    QString offeredName;
    QString offeredFolder;
    bool openAfterCancel = false;
    SeenBox question;
    QTimer::singleShot(0, editor, [&] {
        captionAtShowing = editor->windowTitle();
        QTest::keyClicks(editor->Memo1, "second");
        QPointer<QTimer> watch;
        if (!answer.isEmpty())
            watch = answerBox(question, answer);
        answerModal<QFileDialog>([&](QFileDialog* dialog) {
            // Only the editor's own save dialog is recorded; any other file dialog is simply
            // cancelled.
            if (dialog == editor->SaveDialog1) {
                offeredName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                offeredFolder = dialog->directory().absolutePath();
            }
            cancelDialog(dialog);
        });
        editor->findChild<QAction*>(command)->trigger();
        // Stopped right after the command so an answerer that found no question cannot catch a
        // later box.
        stopAnswering(watch);
        openAfterCancel = editor->isVisible();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(captionAtShowing, QString());
    QCOMPARE(question.shown, !answer.isEmpty());
    QCOMPARE(offeredName, QStringLiteral("list.txt"));
    QCOMPARE(offeredFolder, dir->path());
    QVERIFY(openAfterCancel);
    QCOMPARE(readBytes(path), QByteArray("first"));

    // Accepted, and the replacement confirmed, the file takes the new text.
    bool stillOpen = true;
    QString captionAfterSave;
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "third");
        QPointer<QTimer> watch;
        if (!answer.isEmpty())
            watch = answerBox(question, answer);
        answerModal<QFileDialog>([&](QFileDialog* dialog) {
            // The save targets list.txt, which already exists, so a replace confirmation follows
            // the name. Its answerer is armed from inside the dialog handler so that it catches
            // only that confirmation.
            answerModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            typeFileName(dialog, path);
        });
        editor->findChild<QAction*>(command)->trigger();
        stopAnswering(watch);
        captionAfterSave = editor->windowTitle();
        editor->Exit1->trigger();
        stillOpen = editor->isVisible();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(readBytes(path), QByteArray("third"));
    // After a successful save, the caption becomes the full path that was written.
    QCOMPARE(captionAfterSave, path);
    QVERIFY2(!stillOpen, "the saved text still counted as modified");
}

void TestEditerGuard::questionWordingAndNo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("closes");
    QTest::addRow("File exit") << "FileEnd" << fileEndQuestion << true;
    // Exit1 and New use the shorter save question; only FileEnd uses the wording that also
    // mentions ending.
    QTest::addRow("bar exit") << "Exit1" << saveQuestion << true;
    QTest::addRow("New") << "NewMenu" << saveQuestion << false;
}

void TestEditerGuard::questionWordingAndNo()
{
    QFETCH(QString, command);
    QFETCH(QString, question);
    QFETCH(bool, closes);
    SeenBox seen;
    bool openAfter = true;
    QString textAfter;
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "draft");
        answerBox(seen, no);
        item(command)->trigger();
        openAfter = editor->isVisible();
        textAfter = editor->Memo1->toPlainText();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(seen.text, question);
    QCOMPARE(openAfter, !closes);
    // For New, "No" discards the draft, sets the new-file caption and clears the modified state.
    // The editor stays open.
    if (!closes) {
        QCOMPARE(textAfter, QString());
        QCOMPARE(editor->windowTitle(), QStringLiteral("新規ファイル"));
        QVERIFY(!isModified(editor));
    }

    // What "No" left behind is gone at the next showing.
    QString textAtNextShowing = QStringLiteral("<not shown>");
    // This checks the exit rows too: text abandoned by "No" must not reappear when the editor is
    // shown again.
    QTimer::singleShot(0, editor, [&] {
        textAtNextShowing = editor->Memo1->toPlainText();
        editor->close();
    });
    editor->showModal();
    QCOMPARE(textAtNextShowing, QString());
}

void TestEditerGuard::questionKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("fileAfter");
    // Enter picks the default, yes, which saves the appended text. Esc and the close box both act
    // as cancel, leaving the file and the editor as they were.
    QTest::addRow("Enter answers yes") << int(Qt::Key_Return) << true << QByteArray("old\r\nnew");
    QTest::addRow("Esc answers cancel") << int(Qt::Key_Escape) << false << QByteArray("old\r\n");
    // A key of 0 selects closing the message box instead of pressing a key.
    QTest::addRow("close box answers cancel") << 0 << false << QByteArray("old\r\n");
}

void TestEditerGuard::questionKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(QByteArray, fileAfter);
    const QString path = dir->filePath(QStringLiteral("keys.txt"));
    QVERIFY(writeBytes(path, "old\r\n"));
    bool openAfter = true;
    QTimer::singleShot(0, editor, [&] {
        // The file holds "old\r\n" and "new" is typed after it. A save therefore gives
        // "old\r\nnew", as the Enter row expects.
        openFile(editor, path);
        typeAtEnd(editor, QStringLiteral("new"));
        answerModal<QMessageBox>([key](QMessageBox* box) {
            if (key)
                QTest::keyClick(box, Qt::Key(key));
            else
                box->close();
        });
        editor->Exit1->trigger();
        openAfter = editor->isVisible();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(openAfter, !closes);
    QCOMPARE(readBytes(path), fileAfter);
}

void TestEditerGuard::openAsksBeforeReplacingModifiedText_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("dialogRuns");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QByteArray>("oldFileAfter");
    // The file's CRLF reaches the editor as "\n", so new.txt's "new\r\n" shows as "new\n".
    QTest::addRow("no opens") << no << "new.txt" << true << "new\n" << QByteArray("old\r\n");
    QTest::addRow("cancel keeps the text")
        << cancel << "new.txt" << false << "old\ntyped" << QByteArray("old\r\n");
    QTest::addRow("yes saves, then opens") << yes << "new.txt" << true << "new\n"
                                           << QByteArray("old\r\ntyped");
    // The text goes as soon as a name is chosen, also when no file of that name is there.
    QTest::addRow("no, then a missing file")
        << no << "missing.txt" << true << "" << QByteArray("old\r\n");
    QTest::addRow("yes, then a missing file")
        << yes << "missing.txt" << true << "" << QByteArray("old\r\ntyped");
}

void TestEditerGuard::openAsksBeforeReplacingModifiedText()
{
    QFETCH(QString, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, dialogRuns);
    QFETCH(QString, textAfter);
    QFETCH(QByteArray, oldFileAfter);
    const QString old = dir->filePath(QStringLiteral("old.txt"));
    QVERIFY(writeBytes(old, "old\r\n"));
    QVERIFY(writeBytes(dir->filePath(QStringLiteral("new.txt")), "new\r\n"));
    SeenBox question;
    SeenBox failure;
    bool dialogCame = false;
    QString text;
    QTimer::singleShot(0, editor, [&] {
        openFile(editor, old);
        typeAtEnd(editor, QStringLiteral("typed"));

        // The question comes first, before the dialog.
        QPointer<QTimer> dialogWatch;
        // The file-dialog answerer is armed only inside the question handler. A dialog that came
        // before the question would find no answerer, which enforces the order.
        answerModal<QMessageBox>([&](QMessageBox* box) {
            question = describe(box);
            dialogWatch = answerModal<QFileDialog>([&](QFileDialog* dialog) {
                dialogCame = true;
                if (chosen == QLatin1String("missing.txt"))
                    answerBox(failure, QStringLiteral("OK"));
                // The failure answerer is armed before the name is typed, because the failure box
                // appears while the open is handled.
                typeFileName(dialog, dir->filePath(chosen));
            });
            // The question's button is found by its visible text, so the answer must match the
            // yes, no or cancel wording exactly.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer)
                    button->click();
        });
        editor->OpenMenu->trigger();
        // Cancel never opens the dialog, so the dialog answerer is still armed and is stopped
        // here.
        stopAnswering(dialogWatch);
        text = editor->Memo1->toPlainText();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(question.text, saveQuestion);
    QCOMPARE(question.buttons, QStringList({yes, no, cancel}));
    QCOMPARE(dialogCame, dialogRuns);
    QCOMPARE(text, textAfter);
    QCOMPARE(readBytes(old), oldFileAfter);
    QCOMPARE(failure.shown, chosen == QLatin1String("missing.txt"));
}

void TestEditerGuard::scoreViewExitAsks_data()
{
    QTest::addColumn<QString>("exitCommand");
    QTest::addColumn<QString>("question");
    QTest::addRow("bar exit") << "Exit1" << saveQuestion;
    QTest::addRow("File exit") << "FileEnd" << fileEndQuestion;
}

void TestEditerGuard::scoreViewExitAsks()
{
    QFETCH(QString, exitCommand);
    QFETCH(QString, question);
    const QString path = dir->filePath(QStringLiteral("words.scr"));
    QVERIFY(writeBytes(path, "2024/05/01 E 3/20\r\n"));
    SeenBox seen;
    bool openAfterCancel = false;
    bool openAfterNo = true;
    QString shownText;
    QTimer::singleShot(0, editor, [&] {
        answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, path); });
        editor->N2->trigger();
        shownText = editor->Memo1->toPlainText();
        QTest::keyClicks(editor->Memo1, "edited ");
        // Cancel must leave the editor open; the same watch variable is then re-armed with No,
        // which closes it.
        QPointer<QTimer> watch = answerBox(seen, cancel);
        editor->findChild<QAction*>(exitCommand)->trigger();
        stopAnswering(watch);
        openAfterCancel = editor->isVisible();
        watch = answerBox(seen, no);
        editor->findChild<QAction*>(exitCommand)->trigger();
        stopAnswering(watch);
        openAfterNo = editor->isVisible();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(shownText, QStringLiteral("2024/05/01 E 3/20\n"));
    QCOMPARE(seen.text, question);
    QVERIFY(openAfterCancel);
    QVERIFY(!openAfterNo);
    // Neither answer writes anything, so the score file keeps its original bytes.
    QCOMPARE(readBytes(path), QByteArray("2024/05/01 E 3/20\r\n"));
}

void TestEditerGuard::scoreFileOnlyViewedClosesAtOnce_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addRow("bar exit") << false;
    QTest::addRow("close box") << true;
}

void TestEditerGuard::scoreFileOnlyViewedClosesAtOnce()
{
    QFETCH(bool, closeBox);
    const QString path = dir->filePath(QStringLiteral("viewed.scr"));
    QVERIFY(writeBytes(path, "2024/05/01 E 3/20\r\n"));
    SeenBox seen;
    bool openAfter = true;
    QTimer::singleShot(0, editor, [&] {
        answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, path); });
        editor->N2->trigger();
        // Cancel is armed as a trap: if a question appeared, it would keep the editor open, and
        // both checks at the end would fail.
        QPointer<QTimer> watch = answerBox(seen, cancel);
        if (closeBox)
            closeFromWindowSystem(editor);
        else
            editor->Exit1->trigger();
        stopAnswering(watch);
        openAfter = editor->isVisible();
        // The editor is closed here only when the command left it open, so a failing row still
        // ends the showing.
        if (openAfter)
            editor->close();
    });
    editor->showModal();

    QVERIFY(!seen.shown);
    QVERIFY(!openAfter);
}

void TestEditerGuard::closeBoxAsksExitQuestion_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addRow("unmodified closes at once") << false << "" << true << QByteArray("old\r\n");
    QTest::addRow("yes saves and closes") << true << yes << true << QByteArray("old\r\nnew");
    QTest::addRow("no closes") << true << no << true << QByteArray("old\r\n");
    QTest::addRow("cancel keeps the editor") << true << cancel << false << QByteArray("old\r\n");
}

void TestEditerGuard::closeBoxAsksExitQuestion()
{
    QFETCH(bool, typed);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(QByteArray, fileAfter);
    const QString path = dir->filePath(QStringLiteral("close.txt"));
    QVERIFY(writeBytes(path, "old\r\n"));
    SeenBox seen;
    bool openAfter = !closes;
    QTimer::singleShot(0, editor, [&] {
        openFile(editor, path);
        // Read, not typed, the text counts as unchanged only once it is saved.
        if (typed)
            typeAtEnd(editor, QStringLiteral("new"));
        else
            editor->OverWriteMenu->trigger();
        QPointer<QTimer> watch = answerBox(seen, answer);
        // The close box asks the same question as FileEnd, not the shorter one used by Exit1.
        closeFromWindowSystem(editor);
        stopAnswering(watch);
        openAfter = editor->isVisible();
        if (openAfter)
            editor->close();
    });
    editor->showModal();

    QCOMPARE(seen.shown, typed);
    if (typed)
        QCOMPARE(seen.text, fileEndQuestion);
    QCOMPARE(openAfter, !closes);
    QCOMPARE(readBytes(path), fileAfter);
}

void TestEditerGuard::minimisedEditorStaysModalUntilClosed()
{
    // Each step comes from the event loop, as a user's would, once the window system has done
    // the step before: minimised, restored, then File, Exit, No.
    SeenBox seen;
    bool modalAfterRestore = false;
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "draft");
        editor->showMinimized();
        // Each step waits for the window system to report the previous state change. The editor is
        // restored only once it is minimised, and is exited only once it is no longer minimised.
        whenTrue([&] { return editor->isMinimized(); },
                 [&] {
                     editor->showNormal();
                     whenTrue([&] { return !editor->isMinimized(); },
                              [&] {
                                  // The restored editor must still be the application's active
                                  // modal widget.
                                  modalAfterRestore = QApplication::activeModalWidget() == editor;
                                  answerBox(seen, no);
                                  editor->FileEnd->trigger();
                              });
                 });
    });
    editor->showModal();
    // Sampled at the moment showModal() returns, before QTRY_VERIFY waits. The row can then tell
    // whether the showing ended while the editor was still visible.
    const bool closedWhenShowingEnded = !editor->isVisible();
    // Waits for the editor to disappear, so cleanup's check for visible windows is not the one
    // that fails.
    QTRY_VERIFY(!editor->isVisible());

    QVERIFY2(closedWhenShowingEnded, "the modal showing ended while the editor was still open");
    QVERIFY(modalAfterRestore);
    QVERIFY(seen.shown);
    // Nothing is left modal to block the main window.
    QCOMPARE(QGuiApplication::modalWindow(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestEditerGuard::activationRunsOnlyAtShowing()
{
    // The editor's position is checked before it is ever shown.
    QCOMPARE(editor->pos(), QPoint(187, 40));
    QString textAfterDialog;
    QString captionAfterDialog;
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "kept");
        editor->setWindowTitle(QStringLiteral("caption"));
        answerModal<QFileDialog>([](QFileDialog* dialog) { cancelDialog(dialog); });
        // Closing a cancelled dialog reactivates the editor. The typed text and the caption must
        // survive that, so the showing-time setup has not run again.
        editor->NewSave->trigger();
        textAfterDialog = editor->Memo1->toPlainText();
        captionAfterDialog = editor->windowTitle();
        // The window is moved to (300, 200) so that the next showing can show which edge is reset.
        editor->move(300, 200);
        editor->close();
    });
    editor->showModal();
    QCOMPARE(textAfterDialog, QStringLiteral("kept"));
    QCOMPARE(captionAfterDialog, QStringLiteral("caption"));

    // Every showing puts the top edge back at 40; the left edge stays where it was left.
    QPoint positionAtShowing;
    QTimer::singleShot(0, editor, [&] {
        positionAtShowing = editor->pos();
        editor->close();
    });
    editor->showModal();
    // The left edge 300 is kept and the top edge is set back to 40, giving (300, 40).
    QCOMPARE(positionAtShowing, QPoint(300, 40));
}

QTEST_MAIN(TestEditerGuard)
#include "tst_EditerGuard.moc"
