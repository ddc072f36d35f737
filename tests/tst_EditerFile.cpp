// The editor's file commands: open, score view, saves, their failures and the bytes they keep.
#include "EditerTestSupport.h"

#include "desktop/AppTitle.h"
#include "editor/WorkProgress.h"
#include "text/MemoText.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "wordlists/ChosenEncoding.h"
#include "wordlists/ListReaders.h"

#include <QComboBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>
#include <sys/stat.h>

using namespace editortest;

// Answers the first progress dialog that shows. Its 中止 takes a click without the dialog being
// the active window, and long work handles events only between its steps: waiting for the dialog
// to be activated (as answerModal does) can let the work end first on a loaded machine.
static void answerProgress(std::function<void(QProgressDialog*)> answer)
{
    // The timer has no parent and deletes itself with deleteLater once it has answered or given
    // up, so nothing else has to own or stop it; a caller never needs the watch back.
    auto* timer = new QTimer;
    // Measures the ten-second limit from the moment the watch is set, not from when the work
    // starts.
    QElapsedTimer clock;
    clock.start();
    // The lambda copies the timer pointer, the clock and the answer function. The timer is also
    // the connection's context, so the connection goes away when the timer is deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        // Every tick scans all top-level widgets, because the progress dialog is created inside
        // the work and there is no pointer to it beforehand.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(window);
            if (progress && progress->isVisible()) {
                // The timer is stopped before the answer runs. A click in the answer can spin the
                // event loop, and a timer still running could then answer the same dialog twice.
                timer->stop();
                timer->deleteLater();
                answer(progress);
                return;
            }
        }
        // A dialog that never came fails the test's own checks; the watch must not outlive it.
        if (clock.hasExpired(10000)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    // An interval of zero fires whenever the event loop gets control. The dialog is therefore seen
    // during the first event pass the work allows, not after a fixed wait.
    timer->start(0);
}

// Overwrite save of a text no file names: true when it asked for a name (the dialog is cancelled).
static bool overwriteAsksForAName(TFormEdit* editor)
{
    // This flag is set only by the watcher below, so it stays false if the save wrote without
    // asking for a name.
    bool dialogCame = false;
    // The watch is set before the trigger because the file dialog is modal: the trigger does not
    // return until something closes that dialog.
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        dialogCame = true;
        cancelDialog(dialog);
    });
    // The trigger blocks until the whole overwrite command has finished. The flag can then be read
    // directly.
    editor->OverWriteMenu->trigger();
    return dialogCame;
}

// More than the million characters the editor takes in one step.
static QByteArray longList()
{
    // Each line is "apple ", its number and CR LF. The numbers 0 to 199999 take 1,088,890 digits
    // in all, so the list is 1,600,000 + 1,088,890 = 2,688,890 bytes.
    QByteArray lines;
    for (int i = 0; i < 200000; ++i)
        lines += "apple " + QByteArray::number(i) + "\r\n";
    return lines;
}

// Each private slot is one test run by Qt Test, and a slot ending in _data supplies the rows for
// the test of the same name. init and cleanup run around every row, so every row gets a fresh
// editor and a fresh folder.
class TestEditerFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openSetsTextCaptionAndModifiedFlag_data();
    void openSetsTextCaptionAndModifiedFlag();
    void openOfMissingFileShowsFailureAfterClearing();
    void openedLinesWrittenBackAsRead_data();
    void openedLinesWrittenBackAsRead();
    void bytesRoundTripUnchanged_data();
    void bytesRoundTripUnchanged();
    void fileOfNoKnownEncodingIsNotWrittenOverUnasked();
    void editedLineKeepsTheBytesAroundTheEdit_data();
    void editedLineKeepsTheBytesAroundTheEdit();
    void longLineIsShownInPiecesAndSavedWhole();
    void characterAcrossReadingStepsStaysWhole_data();
    void characterAcrossReadingStepsStaysWhole();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void longOpenCanBeGivenUp();
    void longSaveCanBeGivenUpKeepingTheFile();
    void saveAsMovesLaterOverwrites();
    void openShowsTheTextAndItsFormat_data();
    void openShowsTheTextAndItsFormat();
    void saveAsSwitchesShiftJisToUtf8();
    void rawByteCannotGoIntoUtf8();
    void rawByteIsNotWrittenWhereItWouldReadBackOtherwise_data();
    void rawByteIsNotWrittenWhereItWouldReadBackOtherwise();
    void saveAsInEveryEncodingReadsBack_data();
    void saveAsInEveryEncodingReadsBack();
    void reopenInAChosenEncodingIsRemembered();
    void saveAsAsksBeforeReplacing_data();
    void saveAsAsksBeforeReplacing();
    void newEmptiesSavePath();
    void saveFailsWhereNoFileCanBeCreated_data();
    void saveFailsWhereNoFileCanBeCreated();
    void writeFailingOnFullDiskKeepsOldFile_data();
    void writeFailingOnFullDiskKeepsOldFile();
    void textWithoutShiftJisFormIsRefusedBeforeWriting();
    void dialogFiltersIgnoreCase_data();
    void dialogFiltersIgnoreCase();
    void filterChoiceKeepsTypedName_data();
    void filterChoiceKeepsTypedName();

private:
    // Builds a path inside the current row's temporary folder. Test files never collide across
    // rows, and they disappear with the folder.
    QString path(const char* name) const { return dir->filePath(QLatin1String(name)); }

    // Created in init and deleted in cleanup; the test owns it through this raw pointer.
    TFormEdit* editor = nullptr;
    // Replaced in init for each row. Resetting the unique_ptr destroys the previous QTemporaryDir,
    // which removes that row's files.
    std::unique_ptr<QTemporaryDir> dir;
    // Non-empty only while writeFailingOnFullDiskKeepsOldFile has a tmpfs mounted there. cleanup
    // unmounts it only in that case.
    QString mountPoint;
};

void TestEditerFile::init()
{
    // The folder is made before the editor, so tests can place files in it before anything is
    // opened.
    dir = std::make_unique<QTemporaryDir>();
    editor = new TFormEdit;
    // The editor is shown and exposed before the test runs, because key clicks, focus and modal
    // dialogs need a real window on screen.
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
}

void TestEditerFile::cleanup()
{
    // Outstanding watches are stopped before the editor is deleted, so nothing is left to fire
    // into the next row.
    stopLiveWatches();
    // Puts back the half-second delay that the cancel tests lower to zero. Without this, every
    // later row would show the progress dialog at once.
    WorkProgress::setDelay(500);
    delete editor;
    editor = nullptr;
    // Unmounts only what this row mounted. A row that skipped for lack of root has already cleared
    // the field.
    if (!mountPoint.isEmpty()) {
        QProcess::execute(QStringLiteral("umount"), {mountPoint});
        mountPoint.clear();
    }
    // Each visible top-level window left after the test fails the row and is named by its object
    // name. This catches dialogs that no watch answered.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " left open"));
}

// The modified column shows that any non-empty file counts as modified once read. Only the empty
// file comes in unmodified.
void TestEditerFile::openSetsTextCaptionAndModifiedFlag_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("modified");
    QTest::addRow("word list") << QByteArray("apple\r\nりんご\r\n") << "apple\nりんご\n" << true;
    QTest::addRow("one empty line") << QByteArray("\r\n") << "\n" << true;
    QTest::addRow("empty file") << QByteArray() << "" << false;
    // An old end-of-file byte hides nothing in the editor: it shows as the byte it is.
    QTest::addRow("end-of-file byte first") << QByteArray("\x1A"
                                                          "apple\r\n")
                                            << QString(QChar(0xF71A)) + "apple\n"
                                            << true;
}

void TestEditerFile::openSetsTextCaptionAndModifiedFlag()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, modified);
    const QString file = path("open.txt");
    // The row's text is turned into Shift-JIS bytes before writing, so the editor reads a
    // Shift-JIS file. The dereference assumes every row's text has a Shift-JIS form.
    QVERIFY(writeBytes(file, *sjis::fromUnicode(QString::fromUtf8(content))));

    openFile(editor, file);

    // In the end-of-file row, byte 1A comes back as the single character U+F71A, followed by the
    // rest of the line.
    QCOMPARE(editor->Memo1->toPlainText(), text);
    QCOMPARE(editor->windowTitle(), file);
    // Compares the document's modified state with the row, as the editor reports it after a
    // successful open.
    QCOMPARE(isModified(editor), modified);
}

void TestEditerFile::openOfMissingFileShowsFailureAfterClearing()
{
    // Typing makes the text modified, so opening another file first asks whether to save it.
    QTest::keyClicks(editor->Memo1, "old text");
    const QString missing = path("missing.txt");
    SeenBox failure;
    // The text is given up by the answer to the save question, before the file turns out to
    // be missing.
    answerModal<QMessageBox>([&failure](QMessageBox* question) {
        answerBox(failure, QStringLiteral("OK"));
        for (QAbstractButton* button : question->buttons())
            if (button->text() == QStringLiteral("いいえ(&N)"))
                button->click();
    });
    openFile(editor, missing);

    QCOMPARE(failure.text, QStringLiteral("ファイルが見つかりません."));
    QCOMPARE(failure.title, applicationTitle());
    QCOMPARE(failure.icon, QMessageBox::Critical);
    // Once the question is answered No, the old text is gone even though the open then fails. The
    // text is empty and unmodified, and the caption already names the missing path.
    QCOMPARE(editor->Memo1->toPlainText(), QString());
    QVERIFY(!isModified(editor));
    QCOMPARE(editor->windowTitle(), missing);
    QVERIFY(editor->isVisible());
}

void TestEditerFile::openedLinesWrittenBackAsRead_data()
{
    // Each line goes back with the end it was read with, and a last line without one gets none:
    // an unedited save gives back every byte.
    QTest::addColumn<QByteArray>("content");
    // Three lines, each ended by a lone CR; the saved file must not turn these into CR LF.
    QTest::addRow("lone carriage returns") << QByteArray("one\rtwo\rthree\r");
    QTest::addRow("no final line end") << QByteArray("one\r\ntwo");
    QTest::addRow("blank lines kept") << QByteArray("one\r\r\n\r\ntwo");
    // Byte 1A sits inside the second line; the bytes after it in that line and the whole third
    // line must be saved too.
    QTest::addRow("what follows an end-of-file byte is kept")
        << QByteArray("one\r\ntw\x1Ao\r\nthree");
    QTest::addRow("CR LF, then LF") << QByteArray("one\r\ntwo\nthree\n");
    QTest::addRow("LF, then CR LF and CR") << QByteArray("one\ntwo\r\nthree\rfour\n");
}

void TestEditerFile::openedLinesWrittenBackAsRead()
{
    QFETCH(QByteArray, content);
    const QString file = path("lines.txt");
    QVERIFY(writeBytes(file, content));
    openFile(editor, file);

    // Saves over the file without any edit. A known encoding asks no question, so the trigger
    // writes at once.
    editor->OverWriteMenu->trigger();

    QCOMPARE(readBytes(file), content);
    QCOMPARE(editor->windowTitle(), file);
    QVERIFY(!isModified(editor));
}

void TestEditerFile::bytesRoundTripUnchanged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("written");
    // The line count is the number of lines in the file as read, before the extra empty block that
    // a final line end adds on screen.
    QTest::addColumn<int>("lines");
    // A file that is no text in a known encoding is written over only after a question.
    QTest::addColumn<bool>("asks");
    // Half-width katakana and the symbols at the end are included so that their Shift-JIS bytes
    // are checked for a byte-exact round trip.
    const QByteArray japanese = *sjis::fromUnicode(QStringLiteral("単語ｶﾀｶﾅ〜∥－"));
    QTest::addRow("Japanese text") << japanese + "\r\n" << japanese + "\r\n" << 1 << false;
    // Bytes that Shift-JIS cannot read make three lines that must survive untouched. Because they
    // are no known text, this row expects the question.
    QTest::addRow("invalid Shift-JIS bytes")
        << QByteArray("a\x80"
                      "b\xA0"
                      "c\xFD\xFE\xFF\r\n\x81 lead\r\nend\x82\r\n")
        << QByteArray("a\x80"
                      "b\xA0"
                      "c\xFD\xFE\xFF\r\n\x81 lead\r\nend\x82\r\n")
        << 3 << true;
    // CR LF, a lone CR and a lone LF each end a line, and each line keeps its own end.
    QTest::addRow("line feeds among CR LF lines")
        << QByteArray("one\r\ntwo\nthree\r\n\n\nfour\n\r\n")
        << QByteArray("one\r\ntwo\nthree\r\n\n\nfour\n\r\n") << 7 << false;
    // The lines are one, two, three, an empty line and four, giving 5. There is no final line end,
    // so the screen shows exactly 5 blocks.
    QTest::addRow("lone CRs, one LF among them")
        << QByteArray("one\rtwo\nthree\r\rfour") << QByteArray("one\rtwo\nthree\r\rfour") << 5
        << false;
    // The lines are one, two, two empty ones, three and an empty line, giving 6. The final CR LF
    // makes a seventh block.
    QTest::addRow("carriage returns inside LF lines")
        << QByteArray("one\ntwo\r\n\n\nthree\n\r\n") << QByteArray("one\ntwo\r\n\n\nthree\n\r\n")
        << 6 << false;
    QTest::addRow("UTF-8, LF") << QByteArray("apple\nりんご\ncafé\n𠮷野家\n")
                               << QByteArray("apple\nりんご\ncafé\n𠮷野家\n") << 4 << false;
    QTest::addRow("UTF-8, CR LF, byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                                 "apple\r\nりんご\r\n")
                                                   << QByteArray("\xEF\xBB\xBF"
                                                                 "apple\r\nりんご\r\n")
                                                   << 2 << false;
    QTest::addRow("UTF-8, odd bytes after an end-of-file byte")
        << QByteArray("café\n\x1A\xFF\xEF\x9C\x80\n") << QByteArray("café\n\x1A\xFF\xEF\x9C\x80\n")
        << 2 << false;
    // The text area would take these three as the end of a paragraph.
    QTest::addRow("UTF-8, paragraph ends inside a line") << QByteArray("caf\xC3\xA9 a\xE2\x80\xA9"
                                                                       "b\xEF\xB7\x90"
                                                                       "c\xEF\xB7\x91\n")
                                                         << QByteArray("caf\xC3\xA9 a\xE2\x80\xA9"
                                                                       "b\xEF\xB7\x90"
                                                                       "c\xEF\xB7\x91\n")
                                                         << 1 << false;
    QTest::addRow("UTF-8, the program's own private characters")
        << QByteArray("caf\xC3\xA9 \xEF\x9B\xBF \xEF\x9C\x80\n")
        << QByteArray("caf\xC3\xA9 \xEF\x9B\xBF \xEF\x9C\x80\n") << 1 << false;
    // The length is given explicitly because the first byte is NUL and would otherwise end the
    // literal. Control bytes make no known text, so the save asks first.
    QTest::addRow("control bytes") << QByteArray("\x00\x01\t\x0C\x1B\x7F", 6) + "\r\n"
                                   << QByteArray("\x00\x01\t\x0C\x1B\x7F", 6) + "\r\n"
                                   << 1 << true;
    // Code page 932 writes these NEC and IBM duplicates in other forms of their own; a line the
    // user did not edit goes back in the forms it was read in.
    QTest::addRow("duplicate codes")
        << QByteArray("\xED\x40\x87\x90\xFA\x54\xEE\xEF\r\n")
        << QByteArray("\xED\x40\x87\x90\xFA\x54\xEE\xEF\r\n") << 1 << false;
    // No Shift-JIS (EE ED is no character of code page 932) but well-formed EUC-JP (鉈 @): read
    // and written back as EUC-JP.
    QTest::addRow("not Shift-JIS, EUC-JP")
        << QByteArray("\xEE\xED\x40\r\n") << QByteArray("\xEE\xED\x40\r\n") << 1 << false;
    // Builds a UTF-16 file with its byte-order mark, FF FE for little endian or FE FF for big
    // endian, followed by the text in that byte order.
    const auto wide = [](const QString& text, bool bigEndian) {
        return (bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) +
               *textcodec::fromUnicode(text,
                                       bigEndian ? TextEncoding::utf16be : TextEncoding::utf16le);
    };
    // What Notepad writes as "Unicode"; 上 is 0A 4E, a line feed byte inside a character.
    const QByteArray notepad = wide(QStringLiteral("cat\r\nねこ\r\nup\r\n上\r\n"), false);
    QTest::addRow("UTF-16 LE, CR LF") << notepad << notepad << 4 << false;
    // The lines are apple, りんご, 𠮷 (a surrogate pair) and end, giving 4. Its last line has no end.
    const QByteArray bigEndian = wide(QStringLiteral("apple\nりんご\n𠮷\r\nend"), true);
    QTest::addRow("UTF-16 BE, mixed line ends, no final end")
        << bigEndian << bigEndian << 4 << false;
    // A single byte after whole UTF-16 units makes "c" a second line; that lone byte must be
    // written back too.
    const QByteArray oddByte = wide(QStringLiteral("ab\r\n"), false) + "c";
    QTest::addRow("UTF-16 LE, odd last byte") << oddByte << oddByte << 2 << false;
    const QByteArray euc =
        *textcodec::fromUnicode(QStringLiteral("apple\nりんご\ncat\nねこ\n"), TextEncoding::eucJp);
    QTest::addRow("EUC-JP, LF") << euc << euc << 4 << false;
    // The length is given because the bytes include NULs.
    const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\xFF\x00\x80", 19);
    QTest::addRow("picture") << png << png << 4 << true;
    // The 16-byte length keeps the NUL bytes. The data ends in NUL bytes, so the test counts no
    // final line end for it.
    const QByteArray utf32("\xFF\xFE\0\0c\0\0\0\r\0\0\0\n\0\0\0", 16);
    QTest::addRow("UTF-32") << utf32 << utf32 << 3 << true;
    // Escape sequences switch character sets inside the line. The file is kept byte for byte but
    // counts as no known encoding, so overwriting it asks first.
    const QByteArray jis("cat\r\n\x1B$B$M$3\x1B(B\r\n");
    QTest::addRow("ISO-2022-JP") << jis << jis << 2 << true;
}

void TestEditerFile::bytesRoundTripUnchanged()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, written);
    QFETCH(int, lines);
    QFETCH(bool, asks);
    const QString file = path("bytes.txt");
    QVERIFY(writeBytes(file, content));
    openFile(editor, file);
    // Each line read is one line on screen; a file that ends in a line end shows an empty line
    // after it.
    const bool endsLine =
        content.endsWith('\n') || content.endsWith('\r') || content.endsWith(QByteArray("\n\0", 2));
    QCOMPARE(editor->Memo1->document()->blockCount(), lines + (endsLine ? 1 : 0));

    SeenBox question;
    // Rows that should not ask still get a watch, answered with Cancel, so an unexpected question
    // neither blocks the test nor writes anything. question.shown then records whether it came.
    const QPointer<QTimer> watch =
        answerBox(question, asks ? QStringLiteral("上書保存(&S)") : QStringLiteral("キャンセル"));
    editor->OverWriteMenu->trigger();
    // When no question is expected, the watch is stopped at once so it cannot answer a box later
    // in the row or in cleanup.
    if (!asks)
        stopAnswering(watch);

    QCOMPARE(question.shown, asks);
    if (asks)
        QVERIFY2(question.text.startsWith(QStringLiteral("bytes.txt は")),
                 qPrintable(question.text));
    QCOMPARE(readBytes(file), written);
}

void TestEditerFile::fileOfNoKnownEncodingIsNotWrittenOverUnasked()
{
    const QString file = path("picture.txt");
    const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    QVERIFY(writeBytes(file, png));
    openFile(editor, file);
    // The x is typed at the cursor's place after opening, which is the start of the text. The copy
    // is therefore expected to be "x" followed by the picture bytes.
    QTest::keyClicks(editor->Memo1, "x");

    // Declined, nothing is written and the text stays modified; the question says what would
    // become of the file.
    SeenBox question;
    answerBox(question, QStringLiteral("キャンセル"));
    // Overwriting a file of no known encoding asks first; Cancel stops the save before anything is
    // written.
    editor->OverWriteMenu->trigger();
    QVERIFY(question.shown);
    QVERIFY2(question.text.contains(QStringLiteral("画像などのテキストでないファイル")) &&
                 question.text.contains(QStringLiteral("Shift-JIS")),
             qPrintable(question.text));
    QCOMPARE(readBytes(file), png);
    QVERIFY(isModified(editor));

    // Saved under another name, it asks nothing: the picture is not in danger.
    const QString copy = path("copy.txt");
    SeenBox none;
    // This watch only records a box if one appears. Cancel would stop the save, and the file check
    // below would then fail.
    const QPointer<QTimer> watch = answerBox(none, QStringLiteral("キャンセル"));
    answerModal<QFileDialog>([copy](QFileDialog* dialog) { typeFileName(dialog, copy); });
    // NewSave is the save-as command: the file dialog takes the new name and the save writes
    // there.
    editor->NewSave->trigger();
    stopAnswering(watch);
    QVERIFY(!none.shown);
    QCOMPARE(readBytes(copy), "x" + png);
    QCOMPARE(readBytes(file), png);
}

void TestEditerFile::editedLineKeepsTheBytesAroundTheEdit_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("edit");
    // written holds the exact bytes expected after the edit and the overwrite save.
    QTest::addColumn<QByteArray>("written");
    // [EE] 纊 (NEC form ED 40) ≒ (NEC row 13 form 87 90): each of the three would be written
    // otherwise if taken only as the characters shown.
    const QByteArray odd("\xEE\xED\x40\x87\x90");
    // Column 2 falls after the first two characters, raw EE and 纊. The x therefore goes between ED
    // 40 and 87 90, which shows that EE counts as one character.
    QTest::addRow("typed between them")
        << odd + "\r\nend\r\n"
        << 0 << 2 << "type" << QByteArray("\xEE\xED\x40x\x87\x90\r\nend\r\n");
    QTest::addRow("line split between them")
        << odd + "\r\nend\r\n"
        << 0 << 2 << "enter" << QByteArray("\xEE\xED\x40\r\n\x87\x90\r\nend\r\n");
    // A line break at column 0 puts CR LF before the three odd forms and leaves their bytes as
    // they were.
    QTest::addRow("new line before them") << odd + "\r\nend\r\n"
                                          << 0 << 0 << "enter"
                                          << "\r\n" + odd + "\r\nend\r\n";
    // Column 3 is the end of the first line, where the three characters stand; Delete removes the
    // line end and joins "end" on.
    QTest::addRow("joined with the next line") << odd + "\r\nend\r\n"
                                               << 0 << 3 << "delete" << odd + "end\r\n";
    // Typing x and undoing it must give the original bytes back, not the characters re-encoded.
    QTest::addRow("edit undone") << odd + "\r\nend\r\n" << 0 << 1 << "undo" << odd + "\r\nend\r\n";
    // On the second line, z, 1A and FF are one character each, so column 3 puts the x just before
    // FE.
    QTest::addRow("UTF-8, typed after raw bytes") << QByteArray("caf\xC3\xA9\nz\x1A\xFF\xFE"
                                                                "cd\n")
                                                  << 1 << 3 << "type"
                                                  << QByteArray("caf\xC3\xA9\nz\x1A\xFFx\xFE"
                                                                "cd\n");
}

void TestEditerFile::editedLineKeepsTheBytesAroundTheEdit()
{
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, edit);
    QFETCH(QByteArray, written);
    const QString file = path("edited.txt");
    QVERIFY(writeBytes(file, content));
    openFile(editor, file);
    // Places the cursor by block and character count. Each raw byte is one character on screen, so
    // the columns in the rows count shown characters.
    QTextCursor cursor(editor->Memo1->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    editor->Memo1->setTextCursor(cursor);
    // The undo row types first so that there is an edit to undo.
    if (edit == QLatin1String("type") || edit == QLatin1String("undo"))
        QTest::keyClicks(editor->Memo1, "x");
    if (edit == QLatin1String("undo"))
        editor->Memo1->undo();
    if (edit == QLatin1String("enter"))
        QTest::keyClick(editor->Memo1, Qt::Key_Return);
    if (edit == QLatin1String("delete"))
        QTest::keyClick(editor->Memo1, Qt::Key_Delete);

    // Bytes of no character make a file of no known encoding: writing over it is asked first.
    SeenBox question;
    const QPointer<QTimer> watch = answerBox(question, QStringLiteral("上書保存(&S)"));
    editor->OverWriteMenu->trigger();
    // Not every row is guaranteed to ask, so the watch is stopped after the save instead of being
    // left to answer later.
    stopAnswering(watch);

    QCOMPARE(readBytes(file), written);
}

void TestEditerFile::longLineIsShownInPiecesAndSavedWhole()
{
    // Two and a half pieces' worth.
    const qsizetype piece = memotext::longestPiece;
    QByteArray line;
    // The line is built from ten-digit runs and cut to exactly two and a half pieces, so its
    // length does not depend on that of the runs.
    while (line.size() < piece * 5 / 2)
        line += "0123456789";
    line.truncate(piece * 5 / 2);
    const QString file = path("long.txt");
    QVERIFY(writeBytes(file, line + "\r\nnext\r\n"));
    openFile(editor, file);
    QTextDocument* document = editor->Memo1->document();
    // Two whole pieces and half of one, then the next line and the empty one after it.
    QCOMPARE(document->blockCount(), 5);
    for (int k = 0; k < 2; ++k) {
        const QString shown = document->findBlockByNumber(k).text();
        // Each whole piece shows its piece of text plus one continuation mark at the end of its
        // block.
        QCOMPARE(shown.size(), piece + 1);
        QVERIFY(memotext::isContinuation(shown.back()));
    }
    // The last piece has no mark, and it holds what is left of the line after two whole pieces.
    QCOMPARE(document->findBlockByNumber(2).text(), QString::fromLatin1(line.mid(2 * piece)));
    // fileLines joins blocks that end in a mark, so the document gives back the two file lines as
    // they were read.
    QCOMPARE(memotext::fileLines(*document),
             (QStringList{QString::fromLatin1(line), QStringLiteral("next")}));

    // End stops before the mark: typed text goes on with the line of the file.
    editor->Memo1->setTextCursor(QTextCursor(document->findBlockByNumber(0)));
    QTest::keyClick(editor->Memo1, Qt::Key_End);
    // End puts the cursor at the piece's length, before the mark and not after it.
    QCOMPARE(editor->Memo1->textCursor().positionInBlock(), int(piece));
    QTest::keyClicks(editor->Memo1, "X");
    // Moving right past a mark goes on to the next piece.
    QTest::keyClick(editor->Memo1, Qt::Key_Right);
    QCOMPARE(editor->Memo1->textCursor().blockNumber(), 1);
    QCOMPARE(editor->Memo1->textCursor().positionInBlock(), 0);
    editor->OverWriteMenu->trigger();
    // The X sits inside the first file line, right after the first piece, and the line is still
    // written without a break there.
    QCOMPARE(readBytes(file), line.left(piece) + "X" + line.mid(piece) + "\r\nnext\r\n");

    // A mark deleted makes its place a line end of the file.
    QTextCursor beforeMark(document->findBlockByNumber(1));
    beforeMark.movePosition(QTextCursor::EndOfBlock);
    beforeMark.movePosition(QTextCursor::Left);
    editor->Memo1->setTextCursor(beforeMark);
    QTest::keyClick(editor->Memo1, Qt::Key_Delete);
    editor->OverWriteMenu->trigger();
    // Removing the mark ends the file line at that place. The first line now runs to the end of
    // the second piece, and the third piece begins a line of its own.
    QCOMPARE(readBytes(file), line.left(piece) + "X" + line.mid(piece, piece) + "\r\n" +
                                  line.mid(2 * piece) + "\r\nnext\r\n");
}

void TestEditerFile::characterAcrossReadingStepsStaysWhole_data()
{
    QTest::addColumn<QByteArray>("character");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("lineEnd");
    QTest::addRow("Shift-JIS") << *sjis::fromUnicode(QStringLiteral("漢")) << "漢"
                               << "\r\n";
    QTest::addRow("UTF-8, three bytes") << QByteArray("漢") << "漢"
                                        << "\n";
    QTest::addRow("UTF-8, four bytes") << QByteArray("𠮷") << "𠮷"
                                       << "\n";
}

void TestEditerFile::characterAcrossReadingStepsStaysWhole()
{
    QFETCH(QByteArray, character);
    QFETCH(QString, shown);
    QFETCH(QString, lineEnd);
    // A long line is read 64 KiB at a time: the character's first byte ends one part and the
    // rest begins the next.
    constexpr int part = 64 * 1024;
    // Part is 65536, so the 'a' bytes fill offsets 0 to 65534 and the character's first byte is at
    // 65535, the last byte of the first step. Its other bytes begin the second step.
    const QByteArray bytes = QByteArray(part - 1, 'a') + character + "b" + lineEnd.toLatin1() +
                             "c" + character + lineEnd.toLatin1();
    const QString file = path("parts.txt");
    QVERIFY(writeBytes(file, bytes));
    openFile(editor, file);
    QCOMPARE(memotext::fileLines(*editor->Memo1->document()),
             (QStringList{QString(part - 1, QLatin1Char('a')) + shown + "b", "c" + shown}));
    editor->OverWriteMenu->trigger();
    // An unedited save must reproduce both lines and their ends byte for byte.
    QCOMPARE(readBytes(file), bytes);
}

void TestEditerFile::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    // The command column holds the object name of the action to trigger; the file column is a FIFO
    // name within the folder or an absolute device path.
    QTest::addRow("pipe, Open") << "OpenMenu"
                                << "pipe";
    QTest::addRow("pipe, score view") << "N2"
                                      << "pipe";
    QTest::addRow("endless device, Open") << "OpenMenu"
                                          << "/dev/zero";
}

void TestEditerFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    // Opening a pipe for reading waits until another program writes to it; /dev/zero never ends.
    if (!file.startsWith(QLatin1Char('/'))) {
        file = dir->filePath(file);
        // The FIFO is readable and writable by the owner only. mkfifo returns 0 on success, and
        // anything else fails the row here.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    }
    // Old text that needs no question before it is replaced.
    editor->Memo1->setPlainText(QStringLiteral("old text"));
    editor->Memo1->document()->setModified(false);
    // Both watches are set before the trigger, because the file dialog and then the failure box
    // come up modally inside it.
    const QPointer<QTimer> dialogWatch =
        answerModal<QFileDialog>([file](QFileDialog* dialog) { typeFileName(dialog, file); });
    SeenBox failure;
    const QPointer<QTimer> boxWatch = answerBox(failure, QStringLiteral("OK"));
    editor->findChild<QAction*>(command)->trigger();
    // Both watches are stopped after the command, so neither can outlive a row in which its dialog
    // never came.
    stopAnswering(dialogWatch);
    stopAnswering(boxWatch);

    // The failure names the full path as it was typed into the dialog.
    QCOMPARE(failure.text,
             QStringLiteral("ファイル %1 は通常のファイルではないため開けません.").arg(file));
    QCOMPARE(failure.icon, QMessageBox::Critical);
    // The old text is gone even though nothing was read, and the empty result is not counted as
    // modified.
    QCOMPARE(editor->Memo1->toPlainText(), QString());
    QVERIFY(!isModified(editor));
    QVERIFY(editor->isVisible());
}

void TestEditerFile::longOpenCanBeGivenUp()
{
    const QByteArray lines = longList();
    const QString file = path("long.txt");
    QVERIFY(writeBytes(file, lines));
    // Setting the text and clearing the modified flag means opening asks no save question, so the
    // first dialog is the progress dialog.
    editor->Memo1->setPlainText(QStringLiteral("old text"));
    editor->Memo1->document()->setModified(false);
    // The dialog comes at the first step instead of after half a second.
    WorkProgress::setDelay(0);

    QString label;
    QString button;
    // The first push button inside the progress dialog is taken to be its cancel button; its label
    // and the progress text are kept for the checks.
    answerProgress([&](QProgressDialog* progress) {
        label = progress->labelText();
        auto* cancel = progress->findChild<QPushButton*>();
        button = cancel->text();
        cancel->click();
    });
    openFile(editor, file);

    QCOMPARE(label, QStringLiteral("long.txt を読み込んでいます"));
    QCOMPARE(button, QStringLiteral("中止"));
    // Giving up an open leaves an empty, unmodified text with no caption and the default format,
    // not a partly loaded list.
    QCOMPARE(editor->Memo1->toPlainText(), QString());
    QVERIFY(!isModified(editor));
    QCOMPARE(editor->windowTitle(), QString());
    // The label falls back to Shift-JIS and CR LF, the same as for an empty file.
    QCOMPARE(editor->encodingLabel->text(), QStringLiteral("Shift-JIS・CR LF"));
    // Nothing names the file: an overwrite save asks where to write the empty text.
    QVERIFY(overwriteAsksForAName(editor));
    QCOMPARE(readBytes(file), lines);
}

void TestEditerFile::longSaveCanBeGivenUpKeepingTheFile()
{
    const QByteArray lines = longList();
    const QString file = path("long.txt");
    QVERIFY(writeBytes(file, lines));
    openFile(editor, file);
    // Typing makes the text modified, so the save has to convert every line again rather than
    // write back the bytes as read.
    QTest::keyClicks(editor->Memo1, "new ");
    WorkProgress::setDelay(0);

    QString label;
    answerProgress([&](QProgressDialog* progress) {
        label = progress->labelText();
        progress->findChild<QPushButton*>()->click();
    });
    editor->OverWriteMenu->trigger();

    // The cancel comes while the characters are being converted, before any byte is written.
    QCOMPARE(label, QStringLiteral("保存する文字を変換しています"));
    QCOMPARE(readBytes(file), lines);
    // A save that was given up leaves the text modified and the caption on the same file.
    QVERIFY(isModified(editor));
    QCOMPARE(editor->windowTitle(), file);
    // Only the original file is left in the folder, so giving up left no partly written file
    // beside it.
    QStringList left = QDir(dir->path()).entryList(QDir::Files);
    QCOMPARE(left, QStringList{QStringLiteral("long.txt")});
}

void TestEditerFile::saveAsMovesLaterOverwrites()
{
    const QString first = path("first.txt");
    const QString second = path("second.txt");
    QVERIFY(writeBytes(first, "apple\r\n"));
    openFile(editor, first);

    QString offeredName;
    QString offeredFolder;
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        // fileNameEdit and directory() show what the non-native Qt dialog offers: the open file's
        // name in its own folder.
        offeredName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        offeredFolder = dialog->directory().absolutePath();
        typeFileName(dialog, second);
    });
    editor->NewSave->trigger();
    QCOMPARE(offeredName, QStringLiteral("first.txt"));
    QCOMPARE(offeredFolder, QFileInfo(first).absolutePath());
    // From here on the caption and the overwrite target are the new name.
    QCOMPARE(editor->windowTitle(), second);

    QTest::keyClicks(editor->Memo1, "x");
    editor->OverWriteMenu->trigger();
    QCOMPARE(readBytes(second), QByteArray("xapple\r\n"));
    // The first file keeps its old bytes, so the later overwrite went only to the new file.
    QCOMPARE(readBytes(first), QByteArray("apple\r\n"));
}

void TestEditerFile::openShowsTheTextAndItsFormat_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addRow("Shift-JIS") << *sjis::fromUnicode(QStringLiteral("apple\r\nりんご\r\n"))
                               << "apple\nりんご\n"
                               << "Shift-JIS・CR LF";
    QTest::addRow("UTF-8") << QByteArray("café\n𠮷野家\n") << "café\n𠮷野家\n"
                           << "UTF-8・LF";
    QTest::addRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF"
                                                     "apple\r\n")
                                       << "apple\n"
                                       << "UTF-8 (BOM 付き)・CR LF";
    // ASCII reads the same either way: it keeps to the program's own encoding.
    QTest::addRow("ASCII, LF") << QByteArray("apple\n") << "apple\n"
                               << "Shift-JIS・LF";
    // An empty file has no bytes to judge by and gets the same label as a new text.
    QTest::addRow("empty") << QByteArray() << ""
                           << "Shift-JIS・CR LF";
    QTest::addRow("UTF-16 LE") << QByteArray("\xFF\xFE"
                                             "c\0a\0t\0\r\0\n\0",
                                             12)
                               << "cat\n"
                               << "UTF-16 LE・CR LF";
    QTest::addRow("UTF-16 BE") << QByteArray("\xFE\xFF\0c\0\n", 6) << "c\n"
                               << "UTF-16 BE・LF";
    QTest::addRow("EUC-JP") << *textcodec::fromUnicode(QStringLiteral("apple\nりんご\ncat\nねこ\n"),
                                                       TextEncoding::eucJp)
                            << "apple\nりんご\ncat\nねこ\n"
                            << "EUC-JP・LF";
    // Lone CRs show as line breaks, and the label names CR as the line end.
    QTest::addRow("lone CR") << QByteArray("one\rtwo\r") << "one\ntwo\n"
                             << "Shift-JIS・CR";
    // The lone LF ends its line too, shown as a line break and not as a byte.
    QTest::addRow("CR LF, then LF") << QByteArray("one\r\ntwo\nthree\n") << "one\ntwo\nthree\n"
                                    << "Shift-JIS・CR LF";
}

void TestEditerFile::openShowsTheTextAndItsFormat()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, format);
    const QString file = path("shown.txt");
    QVERIFY(writeBytes(file, content));
    openFile(editor, file);
    QCOMPARE(editor->Memo1->toPlainText(), text);
    QCOMPARE(editor->encodingLabel->text(), format);
    // The label must lie inside the panel's contents rectangle, not be clipped by the panel's
    // edge.
    QVERIFY(editor->Panel1->contentsRect().contains(editor->encodingLabel->geometry()));
}

void TestEditerFile::saveAsSwitchesShiftJisToUtf8()
{
    const QString sjisFile = path("sjis.txt");
    const QString utf8File = path("utf8.txt");
    QVERIFY(writeBytes(sjisFile, *sjis::fromUnicode(QStringLiteral("apple\r\nりんご\r\n"))));
    openFile(editor, sjisFile);
    // The cursor goes to the end of the text, which is the empty third line after the two lines
    // read.
    QTextCursor end = editor->Memo1->textCursor();
    end.movePosition(QTextCursor::End);
    editor->Memo1->setTextCursor(end);
    // commitText enters the text through the editor's input path; é has no Shift-JIS form.
    commitText(editor->Memo1, QStringLiteral("café"));

    // Shift-JIS cannot hold é: the save says so and how to go on.
    SeenBox refused;
    answerBox(refused, QStringLiteral("OK"));
    editor->OverWriteMenu->trigger();
    QVERIFY2(refused.text.startsWith(
                 QStringLiteral("3 行目の「é」は Shift-JIS で表せない文字のため保存できません")),
             qPrintable(refused.text));
    QVERIFY2(refused.text.contains(QStringLiteral("UTF-8")), qPrintable(refused.text));

    QStringList preset;
    // The encoding and line-end combo boxes are read before they are changed. This shows that the
    // dialog first offers the text's current format.
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* encoding = dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"));
        auto* lineEnd = dialog->findChild<QComboBox*>(QStringLiteral("lineEndCombo"));
        preset << encoding->currentText() << lineEnd->currentText();
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("UTF-8")));
        lineEnd->setCurrentIndex(lineEnd->findText(QStringLiteral("LF (Linux)")));
        typeFileName(dialog, utf8File);
    });
    editor->NewSave->trigger();
    QCOMPARE(preset, (QStringList{"Shift-JIS", "CR LF (Windows)"}));
    // The new file has LF line ends and no final line end, because the last line (café) had none.
    QCOMPARE(readBytes(utf8File), QByteArray("apple\nりんご\ncafé"));
    QCOMPARE(editor->encodingLabel->text(), QStringLiteral("UTF-8・LF"));
    // The Shift-JIS file keeps its bytes, since its save was refused before anything was written.
    QCOMPARE(readBytes(sjisFile), *sjis::fromUnicode(QStringLiteral("apple\r\nりんご\r\n")));

    // Later saves keep the new format, and the dialog offers it.
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        preset = QStringList{
            dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"))->currentText(),
            dialog->findChild<QComboBox*>(QStringLiteral("lineEndCombo"))->currentText()};
        cancelDialog(dialog);
    });
    editor->NewSave->trigger();
    QCOMPARE(preset, (QStringList{"UTF-8", "LF (Linux)"}));

    // New starts a Shift-JIS text again (the saved text needs no question).
    editor->NewMenu->trigger();
    QCOMPARE(editor->windowTitle(), QStringLiteral("新規ファイル"));
    QCOMPARE(editor->encodingLabel->text(), QStringLiteral("Shift-JIS・CR LF"));
}

void TestEditerFile::rawByteCannotGoIntoUtf8()
{
    // A byte Shift-JIS could not read has no place in UTF-8: written as it is, it would make
    // the file read back as Shift-JIS.
    const QString file = path("raw.txt");
    // Byte 80 in the second line is one Shift-JIS cannot read, so the editor keeps it as a raw
    // byte.
    QVERIFY(writeBytes(file, "ok\r\na\x80z\r\n"));
    openFile(editor, file);
    const QString target = path("raw-utf8.txt");
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* encoding = dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"));
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("UTF-8")));
        typeFileName(dialog, target);
    });
    SeenBox refused;
    answerBox(refused, QStringLiteral("OK"));
    editor->NewSave->trigger();
    // The refusal names the byte in hexadecimal and the line in which it stands, counted from 1.
    QCOMPARE(refused.text,
             QStringLiteral("2 行目の「バイト 80」は UTF-8 で表せない文字のため保存できません."));
    // The refusal comes before the new file is created.
    QVERIFY(!QFile::exists(target));
    // The refused byte is left selected: byte 80 shows as the single character U+F780.
    QCOMPARE(editor->Memo1->textCursor().selectedText(), QString(QChar(0xF780)));
    // The format stays Shift-JIS, since the save that would have changed it failed.
    QCOMPARE(editor->encodingLabel->text(), QStringLiteral("Shift-JIS・CR LF"));
}

void TestEditerFile::rawByteIsNotWrittenWhereItWouldReadBackOtherwise_data()
{
    QTest::addColumn<QString>("encoding");
    // A lone byte in UTF-16 shifts every character after it (caf\xFF was once written as an odd
    // number of bytes); in EUC-JP it may join its neighbour into another character.
    QTest::addRow("UTF-16 LE") << "UTF-16 LE";
    QTest::addRow("UTF-16 BE") << "UTF-16 BE";
    QTest::addRow("EUC-JP") << "EUC-JP";
}

void TestEditerFile::rawByteIsNotWrittenWhereItWouldReadBackOtherwise()
{
    QFETCH(QString, encoding);
    const QString file = path("raw.txt");
    // FF in the second line cannot be read as Shift-JIS and is kept as a raw byte.
    QVERIFY(writeBytes(file, "ok\r\ncaf\xFF\r\n"));
    openFile(editor, file);
    const QString target = path("raw-other.txt");
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"));
        choice->setCurrentIndex(choice->findText(encoding));
        typeFileName(dialog, target);
    });
    SeenBox refused;
    answerBox(refused, QStringLiteral("OK"));
    editor->NewSave->trigger();
    // The message also names the two encodings that can take the raw byte as it stands.
    QCOMPARE(refused.text,
             QStringLiteral("2 行目の「バイト FF」は %1 で表せない文字のため保存できません。"
                            "読めなかったバイトは、新規保存で文字コードに Shift-JIS か "
                            "UTF-8 (BOM 付き) を選ぶとそのまま保存できます.")
                 .arg(encoding));
    QVERIFY(!QFile::exists(target));
    // FF shows as U+F7FF and is left selected for the user.
    QCOMPARE(editor->Memo1->textCursor().selectedText(), QString(QChar(0xF7FF)));

    // The way out keeps the byte as it was.
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"));
        choice->setCurrentIndex(choice->findText(QStringLiteral("UTF-8 (BOM 付き)")));
        typeFileName(dialog, target);
    });
    editor->NewSave->trigger();
    // In UTF-8 with its mark, the raw FF is written as it stood, and the lines keep their CR LF
    // ends.
    QCOMPARE(readBytes(target), QByteArray("\xEF\xBB\xBFok\r\ncaf\xFF\r\n"));
}

void TestEditerFile::saveAsInEveryEncodingReadsBack_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("label");
    QTest::addRow("Shift-JIS, CR LF") << "Shift-JIS"
                                      << "CR LF (Windows)"
                                      << "Shift-JIS・CR LF";
    QTest::addRow("UTF-8, LF") << "UTF-8"
                               << "LF (Linux)"
                               << "UTF-8・LF";
    QTest::addRow("UTF-8 with a mark, CR") << "UTF-8 (BOM 付き)"
                                           << "CR (古い Mac)"
                                           << "UTF-8 (BOM 付き)・CR";
    QTest::addRow("EUC-JP, LF") << "EUC-JP"
                                << "LF (Linux)"
                                << "EUC-JP・LF";
    QTest::addRow("UTF-16 LE, CR LF") << "UTF-16 LE"
                                      << "CR LF (Windows)"
                                      << "UTF-16 LE・CR LF";
    QTest::addRow("UTF-16 BE, LF") << "UTF-16 BE"
                                   << "LF (Linux)"
                                   << "UTF-16 BE・LF";
}

void TestEditerFile::saveAsInEveryEncodingReadsBack()
{
    QFETCH(QString, encoding);
    QFETCH(QString, lineEnd);
    QFETCH(QString, label);
    // A short list: in EUC-JP its bytes are clean Shift-JIS too, so only the remembered choice
    // makes it read back as written.
    const QString source = path("source.txt");
    // The source is UTF-8, read from the bytes of this string literal in the test's source.
    QVERIFY(writeBytes(source, QByteArray("cat\nねこ\ndog\nいぬ\n")));
    openFile(editor, source);
    const QString target = path("target.txt");
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* encodings = dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"));
        encodings->setCurrentIndex(encodings->findText(encoding));
        auto* ends = dialog->findChild<QComboBox*>(QStringLiteral("lineEndCombo"));
        ends->setCurrentIndex(ends->findText(lineEnd));
        typeFileName(dialog, target);
    });
    editor->NewSave->trigger();
    // After save-as, the label shows the format just chosen, not the one the file was opened in.
    QCOMPARE(editor->encodingLabel->text(), label);
    const QByteArray written = readBytes(target);
    // A UTF-16 file has to hold whole 2-byte units and begin with the mark for its byte order.
    if (encoding.startsWith(QLatin1String("UTF-16")))
        QVERIFY(written.size() % 2 == 0 &&
                written.startsWith(textcodec::byteOrderMarkOf(encoding.endsWith(QLatin1String("BE"))
                                                                  ? TextEncoding::utf16be
                                                                  : TextEncoding::utf16le)));

    // The editor reads it back as it was, in the same format; so does the drill's reader.
    editor->NewMenu->trigger();
    openFile(editor, target);
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("cat\nねこ\ndog\nいぬ\n"));
    QCOMPARE(editor->encodingLabel->text(), label);
    // The word-list reader is given the same bytes. If an encoding has been chosen for the file,
    // the list is read again in that encoding, as the drill would read it.
    wordlists::ListFile list{target, written};
    if (const auto chosen = wordlists::chosenEncoding(target))
        list = wordlists::inChosenEncoding(list, *chosen).file;
    const wordlists::WordList read = wordlists::readWordList(list);
    // Two pairs: cat with ねこ and dog with いぬ. The second pair's Japanese, decoded in the encoding
    // the reader reports, must be いぬ.
    QCOMPARE(read.pairs.size(), std::size_t(2));
    QCOMPARE(textcodec::toUnicode(read.pairs[1].japanese, read.wordEncoding),
             QStringLiteral("いぬ"));
}

void TestEditerFile::reopenInAChosenEncodingIsRemembered()
{
    // Two short EUC-JP pairs whose bytes read as Shift-JIS too: the user says what they are.
    const QString file = path("euc.txt");
    const QByteArray euc =
        *textcodec::fromUnicode(QStringLiteral("cat\nねこ\ndog\nいぬ\n"), TextEncoding::eucJp);
    QVERIFY(writeBytes(file, euc));
    // A second file in Shift-JIS is made now, so that later steps can open it and check that the
    // choice is kept only for its own file.
    QVERIFY(writeBytes(path("sjis.txt"), *sjis::fromUnicode(QStringLiteral("ねこ\r\n"))));
    openFile(editor, file);
    // The reopen submenu is part of the File menu once a file is open.
    QVERIFY(editor->File1->actions().contains(editor->reopenMenu->menuAction()));
    auto* eucJp = editor->reopenMenu->findChild<QAction*>(QStringLiteral("reopen EUC-JP"));
    QVERIFY(eucJp);
    // Reading the file again as EUC-JP gives the right text, and the choice is recorded for this
    // file.
    eucJp->trigger();
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("cat\nねこ\ndog\nいぬ\n"));
    QCOMPARE(editor->encodingLabel->text(), QStringLiteral("EUC-JP・LF"));
    QCOMPARE(wordlists::chosenEncoding(file), std::optional(TextEncoding::eucJp));
    // Unedited, it goes back byte for byte; opened again, it reads as chosen.
    editor->OverWriteMenu->trigger();
    QCOMPARE(readBytes(file), euc);
    editor->NewMenu->trigger();
    openFile(editor, file);
    QCOMPARE(editor->encodingLabel->text(), QStringLiteral("EUC-JP・LF"));
    // Another file is not touched by the choice. (Text just read counts as modified: the
    // question before it is replaced is answered No.)
    SeenBox leave;
    // The watch answers No, so the EUC-JP text is replaced without being saved.
    answerBox(leave, QStringLiteral("いいえ(&N)"));
    openFile(editor, path("sjis.txt"));
    QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("ねこ\n"));

    // Edits are asked about before the text is read again; cancelled, they stay.
    answerBox(leave, QStringLiteral("いいえ(&N)"));
    openFile(editor, file);
    typeAtEnd(editor, "x");
    SeenBox question;
    answerBox(question, QStringLiteral("キャンセル"));
    // Reopening in Shift-JIS asks first because of the typed x, and Cancel leaves both the text
    // and the format as they were.
    editor->reopenMenu->findChild<QAction*>(QStringLiteral("reopen Shift-JIS"))->trigger();
    QVERIFY(question.shown);
    QVERIFY(editor->Memo1->toPlainText().endsWith(QLatin1Char('x')));
    QCOMPARE(editor->encodingLabel->text(), QStringLiteral("EUC-JP・LF"));

    // Saved as UTF-8, as the help advises, the file tells its encoding itself: the choice goes.
    editor->Memo1->undo();
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* encodings = dialog->findChild<QComboBox*>(QStringLiteral("encodingCombo"));
        encodings->setCurrentIndex(encodings->findText(QStringLiteral("UTF-8")));
        typeFileName(dialog, file);
    });
    // The file already exists, so Qt asks whether to replace it; Yes lets the save go on.
    answerModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    editor->NewSave->trigger();
    QCOMPARE(readBytes(file), QByteArray("cat\nねこ\ndog\nいぬ\n"));
    // Saved as UTF-8, the file has no remembered encoding any more.
    QCOMPARE(wordlists::chosenEncoding(file), std::nullopt);
}

void TestEditerFile::saveAsAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QByteArray>("fileAfter");
    // A new name asks nothing; an existing name asks, and only Yes writes "typed" over the old
    // content.
    QTest::addRow("new name, no question") << "new.txt" << false << QByteArray("typed");
    QTest::addRow("existing file, yes") << "old.txt" << true << QByteArray("typed");
    QTest::addRow("existing file, no") << "old.txt" << false << QByteArray("old\r\n");
}

void TestEditerFile::saveAsAsksBeforeReplacing()
{
    QFETCH(QString, name);
    QFETCH(bool, replace);
    QFETCH(QByteArray, fileAfter);
    // Qt's own question, in the Japanese the program loads for Qt's dialogs.
    QTranslator japanese;
    // Fails the row if Qt's Japanese translation cannot be loaded from Qt's translation folder,
    // since the question text is compared in Japanese.
    QVERIFY(japanese.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&japanese);
    // The guard removes the translator however the test ends, including early returns from a
    // failed check, so later rows see no Japanese Qt texts.
    const auto uninstall =
        qScopeGuard([&japanese] { QCoreApplication::removeTranslator(&japanese); });
    const QString target = path(qPrintable(name));
    QVERIFY(writeBytes(path("old.txt"), "old\r\n"));
    // The editor starts with no file, so typed text gives a modified, untitled text.
    QTest::keyClicks(editor->Memo1, "typed");

    SeenBox question;
    bool dialogStayedAfterNo = false;
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        // The replace question comes up modally while the name is being accepted, so its watch
        // must be set before the name is typed.
        QPointer<QTimer> watch = answerModal<QMessageBox>([&](QMessageBox* box) {
            question = describe(box);
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        typeFileName(dialog, target);
        // Stops the watch in rows where no question came, so it does not answer a box that appears
        // later.
        stopAnswering(watch);
        // "No" goes back to the dialog, to pick another name or cancel.
        dialogStayedAfterNo = dialog->isVisible();
        if (dialog->isVisible())
            cancelDialog(dialog);
    });
    editor->NewSave->trigger();

    const bool exists = name == QLatin1String("old.txt");
    QCOMPARE(question.shown, exists);
    if (exists) {
        QCOMPARE(question.icon, QMessageBox::Warning);
        QCOMPARE(question.text, QStringLiteral("old.txt は既に存在します。\n置き換えますか?"));
    }
    QCOMPARE(dialogStayedAfterNo, exists && !replace);
    QCOMPARE(readBytes(target), fileAfter);
    // After No, nothing was saved: the untitled text keeps an empty caption and stays modified.
    QCOMPARE(editor->windowTitle(), exists && !replace ? QString() : target);
    QCOMPARE(isModified(editor), exists && !replace);
}

void TestEditerFile::newEmptiesSavePath()
{
    const QString file = path("kept.txt");
    QVERIFY(writeBytes(file, "apple\r\n"));
    openFile(editor, file);
    SeenBox question;
    answerBox(question, QStringLiteral("いいえ(&N)"));
    editor->NewMenu->trigger();
    QVERIFY(question.shown);
    QCOMPARE(editor->windowTitle(), QStringLiteral("新規ファイル"));

    QTest::keyClicks(editor->Memo1, "new");
    QVERIFY(overwriteAsksForAName(editor));
    QCOMPARE(readBytes(file), QByteArray("apple\r\n"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("新規ファイル"));
    QVERIFY(isModified(editor));
}

void TestEditerFile::saveFailsWhereNoFileCanBeCreated_data()
{
    QTest::addColumn<bool>("folderOfThatName");
    QTest::addColumn<QString>("command");
    // Six rows: two ways a path can fail to become a file, each with the three commands that save.
    for (const bool folder : {false, true}) {
        const char* where = folder ? "folder of that name" : "missing folder";
        QTest::addRow("%s, overwrite save", where) << folder << "OverWriteMenu";
        QTest::addRow("%s, New", where) << folder << "NewMenu";
        QTest::addRow("%s, File exit", where) << folder << "FileEnd";
    }
}

void TestEditerFile::saveFailsWhereNoFileCanBeCreated()
{
    QFETCH(bool, folderOfThatName);
    QFETCH(QString, command);
    QString target;
    QString caption;
    if (folderOfThatName) {
        // Opened as a file, then replaced by a folder: the save path names a folder.
        target = dir->filePath(command + QStringLiteral(".txt"));
        QVERIFY(writeBytes(target, "apple\r\n"));
        openFile(editor, target);
        QVERIFY(QFile::remove(target));
        QVERIFY(QDir().mkdir(target));
        // Only the opened file gives a caption; the missing-folder rows start untitled and keep an
        // empty caption.
        caption = target;
    } else {
        target = path("missing/list.txt");
        // An untitled text has no path, so the save asks for one; the name given lies in a folder
        // that does not exist.
        answerModal<QFileDialog>([target](QFileDialog* dialog) { typeFileName(dialog, target); });
    }
    QTest::keyClicks(editor->Memo1, "typed");
    const QString text = editor->Memo1->toPlainText();

    SeenBox question;
    SeenBox failure;
    // New and File exit first ask whether to save the modified text; the overwrite save goes
    // straight to writing.
    const bool asks = command != QLatin1String("OverWriteMenu");
    const auto expectFailure = [&] {
        // Sets a watch for the failure box. The failure box is a QMessageBox like the question, so
        // where a question comes first this watch is set only after the question shows.
        answerModal<QMessageBox>([&](QMessageBox* box) {
            failure = describe(box);
            box->accept();
        });
    };
    if (asks)
        answerModal<QMessageBox>([&](QMessageBox* box) {
            question = describe(box);
            expectFailure();
            box->defaultButton()->click();
        });
    else
        expectFailure();
    editor->findChild<QAction*>(command)->trigger();

    QCOMPARE(question.shown, asks);
    QCOMPARE(failure.icon, QMessageBox::Critical);
    QCOMPARE(failure.text, QStringLiteral("ファイル %1 を作成できません.").arg(target));
    // A failed save keeps the text as it was and leaves the editor open even for File exit.
    QCOMPARE(editor->Memo1->toPlainText(), text);
    QVERIFY(isModified(editor));
    QCOMPARE(editor->windowTitle(), caption);
    QVERIFY(editor->isVisible());
    // Nothing at the target is a file: the folder stays a folder, and the missing folder is not
    // created.
    QCOMPARE(QFileInfo(target).isFile(), false);
}

void TestEditerFile::writeFailingOnFullDiskKeepsOldFile_data()
{
    QTest::addColumn<bool>("diskFilledFirst");
    QTest::addColumn<int>("size");
    // A large write fails while it is written; a small one sits in a buffer until the very last
    // flush, which Qt's commit does not check.
    QTest::addRow("200 KiB onto the rest of the disk") << false << 200 * 1024;
    // The old file is written before the disk is filled, so only the new write meets the full
    // disk.
    QTest::addRow("7 bytes onto a full disk") << true << 7;
}

void TestEditerFile::writeFailingOnFullDiskKeepsOldFile()
{
    QFETCH(bool, diskFilledFirst);
    QFETCH(int, size);
    // The mount point is a folder inside the row's temporary folder, which keeps the tmpfs out of
    // other paths.
    mountPoint = path("small");
    QVERIFY(QDir().mkdir(mountPoint));
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mountPoint}) != 0) {
        // Clearing the mount point keeps cleanup from trying to unmount something that was never
        // mounted.
        mountPoint.clear();
        QSKIP("mounting a small tmpfs needs root");
    }
    const QString file = mountPoint + QStringLiteral("/list.txt");
    const QByteArray old = *sjis::fromUnicode(QStringLiteral("apple\r\nりんご\r\n"));
    // "apple" and CR LF take 7 bytes, the three kana take 2 bytes each and the final CR LF 2 more:
    // 7 + 6 + 2 = 15.
    QCOMPARE(old.size(), 15);
    QVERIFY(writeBytes(file, old));
    if (diskFilledFirst) {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Writes 4096-byte blocks and flushes each one, until a write or a flush fails because the
        // disk is full.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    openFile(editor, file);
    editor->Memo1->selectAll();
    // Replaces the whole text with size w's, so the save has new content of a known length.
    editor->Memo1->insertPlainText(QString(size, QLatin1Char('w')));

    SeenBox failure;
    answerBox(failure, QStringLiteral("OK"));
    editor->OverWriteMenu->trigger();

    QCOMPARE(failure.text, QStringLiteral("ストリームへの書き込みエラー."));
    QCOMPARE(readBytes(file), old);
    // The filler is expected; apart from it, only the old file may be left, so the failed save
    // left no partly written file.
    QStringList left = QDir(mountPoint).entryList(QDir::Files);
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, QStringList{QStringLiteral("list.txt")});
    QCOMPARE(editor->windowTitle(), file);
    QVERIFY(isModified(editor));
}

void TestEditerFile::textWithoutShiftJisFormIsRefusedBeforeWriting()
{
    const QString file = path("emoji.txt");
    QVERIFY(writeBytes(file, "old\r\n"));
    openFile(editor, file);
    QTextCursor end = editor->Memo1->textCursor();
    end.movePosition(QTextCursor::End);
    editor->Memo1->setTextCursor(end);
    commitText(editor->Memo1, QStringLiteral("単語😀"));

    SeenBox failure;
    answerBox(failure, QStringLiteral("OK"));
    editor->OverWriteMenu->trigger();

    QVERIFY2(failure.text.contains(QStringLiteral("2 行目")), qPrintable(failure.text));
    QVERIFY2(failure.text.contains(QStringLiteral("😀")), qPrintable(failure.text));
    // The character that cannot be saved is left selected, and the file keeps its old bytes.
    QCOMPARE(editor->Memo1->textCursor().selectedText(), QStringLiteral("😀"));
    QCOMPARE(readBytes(file), QByteArray("old\r\n"));
    QVERIFY(isModified(editor));
}

void TestEditerFile::dialogFiltersIgnoreCase_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("filters");
    // firstFilterShows lists the files the first filter must show in this folder, in both upper
    // and lower case.
    QTest::addColumn<QStringList>("firstFilterShows");
    // Every kind of word list first, then each kind, then all files.
    const QStringList textFilters{QStringLiteral("単語リスト(*.txt *.tsv *.csv *.kvtml)"),
                                  QStringLiteral("テキストファイル(*.txt)"),
                                  QStringLiteral("タブ区切り(*.tsv)"),
                                  QStringLiteral("CSV(*.csv)"),
                                  QStringLiteral("kvtml 単語帳(*.kvtml)"),
                                  QStringLiteral("すべてのファイル(*.*)")};
    QTest::addRow("open") << "OpenDialog1" << textFilters << QStringList{"WORDS.TXT", "words.txt"};
    QTest::addRow("save") << "SaveDialog1" << textFilters << QStringList{"WORDS.TXT", "words.txt"};
    QTest::addRow("score view") << "OpenDialog2"
                                << QStringList{QStringLiteral("成績ファイル(*.scr)"),
                                               QStringLiteral("全てのファイル(*.*)")}
                                << QStringList{"WORDS.SCR", "words.scr"};
}

void TestEditerFile::dialogFiltersIgnoreCase()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, filters);
    QFETCH(QStringList, firstFilterShows);
    // Five empty files: one with no extension and two names each for .scr and .txt, in upper and
    // lower case.
    const QStringList all{"README", "WORDS.SCR", "WORDS.TXT", "words.scr", "words.txt"};
    for (const QString& name : all)
        QVERIFY(writeBytes(dir->filePath(name), ""));

    QStringList typesOffered;
    QStringList firstListing;
    QStringList secondListing;
    // The watch is set before exec, which blocks until the dialog is closed.
    answerModal<QFileDialog>([&](QFileDialog* shown) {
        auto* types = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < types->count(); ++i)
            typesOffered << types->itemText(i);
        auto* view = shown->findChild<QListView*>(QStringLiteral("listView"));
        // Reads the names in the dialog's list view under its current root, sorted so the check
        // does not depend on display order.
        const auto listing = [view] {
            QStringList names;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                names << view->model()->index(row, 0, view->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        // The listings are compared after the dialog closes; a wait that runs out shows there.
        (void)QTest::qWaitFor([&] { return listing() == firstFilterShows; }, 5000);
        firstListing = listing();
        // The last entry in the type list is the all-files filter.
        const int allFiles = types->count() - 1;
        types->setCurrentIndex(allFiles);
        // setCurrentIndex alone does not emit activated. Emitting it here stands in for the user's
        // pick from the list.
        emit types->activated(allFiles);
        (void)QTest::qWaitFor([&] { return listing() == all; }, 5000);
        secondListing = listing();
        cancelDialog(shown);
    });
    // The dialog object is chosen by the name in the row and run directly, not through a menu
    // command.
    QFileDialog* fileDialog = dialog == "OpenDialog1"   ? editor->OpenDialog1
                              : dialog == "OpenDialog2" ? editor->OpenDialog2
                                                        : editor->SaveDialog1;
    // The dialog starts in the test folder, where the five files were written.
    fileDialog->setDirectory(dir->path());
    fileDialog->exec();

    QCOMPARE(typesOffered, filters);
    QCOMPARE(firstListing, firstFilterShows);
    QCOMPARE(secondListing, all);
}

void TestEditerFile::filterChoiceKeepsTypedName_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("byPopup");
    // Picking the text filter again from the list, or stepping to it with the arrow keys.
    QTest::addRow("typed name, filter list") << true << true;
    QTest::addRow("typed name, arrow keys") << true << false;
    QTest::addRow("offered name, filter list") << false << true;
}

void TestEditerFile::filterChoiceKeepsTypedName()
{
    QFETCH(bool, typed);
    QFETCH(bool, byPopup);
    // On a case-sensitive file system list.TXT would be another file than list.txt.
    const QString file = path("list.txt");
    // In the offered-name row, the file is opened first so that the dialog offers list.txt itself.
    if (!typed) {
        QVERIFY(writeBytes(file, "old\r\n"));
        openFile(editor, file);
    }
    // The text is typed at the start, so the saved file must contain "apple" whichever row runs.
    QTest::keyClicks(editor->Memo1, "apple");

    QString nameAfterFilter;
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (typed) {
            dialog->setDirectory(dir->path());
            (void)QTest::qWaitForWindowActive(dialog);
            name->setFocus();
            name->selectAll();
            // Typing over the selection replaces whatever name the dialog offered.
            QTest::keyClicks(name, QStringLiteral("list.txt"));
        } else {
            // The offered file is there already: its replacement is confirmed.
            answerModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        }
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        types->setFocus();
        if (byPopup) {
            types->showPopup();
            QAbstractItemView* list = types->view();
            // Clicks the centre of the first entry in the popup list.
            const QPoint item = list->visualRect(list->model()->index(0, 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
        } else {
            // Down then Up leaves the same filter chosen, but only after passing through a change
            // of filter.
            QTest::keyClick(types, Qt::Key_Down);
            QTest::keyClick(types, Qt::Key_Up);
        }
        // The name is read after the filter change; the check is that it is still list.txt.
        nameAfterFilter = name->text();
        QTest::keyClick(name, Qt::Key_Return);
        // A name box left empty does not close the dialog; the test must not hang on it.
        if (dialog->isVisible())
            dialog->reject();
    });
    editor->NewSave->trigger();

    QCOMPARE(nameAfterFilter, QStringLiteral("list.txt"));
    QCOMPARE(editor->windowTitle(), file);
    QVERIFY(readBytes(file).contains("apple"));
    // Only list.txt is in the folder; the filter did not lead to a second file under another name
    // or case.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("list.txt")});
}

// QTEST_MAIN creates the application that the widgets and dialogs need, then runs every test slot
// with its rows.
QTEST_MAIN(TestEditerFile)
#include "tst_EditerFile.moc"
