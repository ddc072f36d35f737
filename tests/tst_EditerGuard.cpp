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
} // namespace

class TestEditerGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstShowingFileExitAsksAndCancelledSaveDialogKeepsWindow();
    void secondShowingOverwritesOldSavePathWithoutDialog();
    void questionWordingAndNo_data();
    void questionWordingAndNo();
    void questionKeys_data();
    void questionKeys();
    void scoreViewExit_data();
    void scoreViewExit();
    void closeBoxClosesModifiedTextWithoutQuestion();
    void activationRunsOnlyAtShowing();

private:
    QAction* item(const QString& name) const { return editor->findChild<QAction*>(name); }

    TFormEdit* editor = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestEditerGuard::init()
{
    dir = std::make_unique<QTemporaryDir>();
    editor = new TFormEdit;
}

void TestEditerGuard::cleanup()
{
    delete editor;
    editor = nullptr;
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
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "apple");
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
    QCOMPARE(offeredName, QString());
    QVERIFY(openAfterExit);
    QCOMPARE(textAfterExit, QStringLiteral("apple"));
}

void TestEditerGuard::secondShowingOverwritesOldSavePathWithoutDialog()
{
    const QString path = dir->filePath(QStringLiteral("list.txt"));
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "first");
        answerModal<QFileDialog>([&](QFileDialog* dialog) { typeFileName(dialog, path); });
        editor->NewSave->trigger();
        editor->Exit1->trigger();
    });
    editor->showModal();
    QCOMPARE(readBytes(path), QByteArray("first"));

    QString textAtShowing = QStringLiteral("<not shown>");
    QString captionAtShowing = QStringLiteral("<not shown>");
    bool stillOpen = true;
    QPointer<QTimer> unexpectedDialog;
    QTimer::singleShot(0, editor, [&] {
        textAtShowing = editor->Memo1->toPlainText();
        captionAtShowing = editor->windowTitle();
        QTest::keyClicks(editor->Memo1, "second");
        unexpectedDialog =
            answerModal<QFileDialog>([](QFileDialog* dialog) { cancelDialog(dialog); });
        editor->OverWriteMenu->trigger();
        stopAnswering(unexpectedDialog);
        editor->Exit1->trigger();
        stillOpen = editor->isVisible();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(textAtShowing, QString());
    QCOMPARE(captionAtShowing, QString());
    QCOMPARE(readBytes(path), QByteArray("second"));
    QVERIFY2(!stillOpen, "the saved text still counted as modified");
}

void TestEditerGuard::questionWordingAndNo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("closes");
    QTest::addRow("File exit") << "FileEnd" << fileEndQuestion << true;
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
    if (!closes) {
        QCOMPARE(textAfter, QString());
        QCOMPARE(editor->windowTitle(), QStringLiteral("新規ファイル"));
        QVERIFY(!isModified(editor));
    }

    // What "No" left behind is gone at the next showing.
    QString textAtNextShowing = QStringLiteral("<not shown>");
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
    QTest::addRow("Enter answers yes") << int(Qt::Key_Return) << true << QByteArray("old\r\nnew");
    QTest::addRow("Esc answers cancel") << int(Qt::Key_Escape) << false << QByteArray("old\r\n");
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
        openFile(editor, path);
        QTextCursor end = editor->Memo1->textCursor();
        end.movePosition(QTextCursor::End);
        editor->Memo1->setTextCursor(end);
        QTest::keyClicks(editor->Memo1, "new");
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

void TestEditerGuard::scoreViewExit_data()
{
    QTest::addColumn<QString>("firstCommand");
    QTest::addColumn<QString>("exitCommand");
    QTest::addColumn<bool>("asks");
    QTest::addRow("bar exit after score view") << ""
                                               << "Exit1" << false;
    QTest::addRow("File exit after score view") << ""
                                                << "FileEnd" << true;
    QTest::addRow("bar exit after a cancelled Open") << "OpenMenu"
                                                     << "Exit1" << true;
}

void TestEditerGuard::scoreViewExit()
{
    QFETCH(QString, firstCommand);
    QFETCH(QString, exitCommand);
    QFETCH(bool, asks);
    const QString path = dir->filePath(QStringLiteral("words.scr"));
    QVERIFY(writeBytes(path, "2024/05/01 E 3/20\r\n"));
    SeenBox seen;
    bool openAfter = true;
    QString shownText;
    QTimer::singleShot(0, editor, [&] {
        answerModal<QFileDialog>([&](QFileDialog* dialog) {
            if (dialog == editor->OpenDialog2)
                typeFileName(dialog, path);
            else
                cancelDialog(dialog);
        });
        editor->N2->trigger();
        shownText = editor->Memo1->toPlainText();
        if (!firstCommand.isEmpty()) {
            answerModal<QFileDialog>([](QFileDialog* dialog) { cancelDialog(dialog); });
            item(firstCommand)->trigger();
        }
        QPointer<QTimer> watch = answerBox(seen, cancel);
        item(exitCommand)->trigger();
        stopAnswering(watch);
        openAfter = editor->isVisible();
        editor->close();
    });
    editor->showModal();

    QCOMPARE(shownText, QStringLiteral("2024/05/01 E 3/20\n"));
    QCOMPARE(seen.shown, asks);
    QCOMPARE(openAfter, asks);
}

void TestEditerGuard::closeBoxClosesModifiedTextWithoutQuestion()
{
    SeenBox seen;
    QPointer<QTimer> watch;
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "unsaved");
        watch = answerBox(seen, cancel);
        // The close event the window system sends for the close box and Alt+F4.
        editor->close();
    });
    editor->showModal();
    stopAnswering(watch);
    QVERIFY(!seen.shown);
    QVERIFY(!editor->isVisible());
}

void TestEditerGuard::activationRunsOnlyAtShowing()
{
    QCOMPARE(editor->pos(), QPoint(187, 40));
    QString textAfterDialog;
    QString captionAfterDialog;
    QTimer::singleShot(0, editor, [&] {
        QTest::keyClicks(editor->Memo1, "kept");
        editor->setWindowTitle(QStringLiteral("caption"));
        answerModal<QFileDialog>([](QFileDialog* dialog) { cancelDialog(dialog); });
        editor->NewSave->trigger();
        textAfterDialog = editor->Memo1->toPlainText();
        captionAfterDialog = editor->windowTitle();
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
    QCOMPARE(positionAtShowing, QPoint(300, 40));
}

QTEST_MAIN(TestEditerGuard)
#include "tst_EditerGuard.moc"
