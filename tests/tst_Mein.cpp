/*
 * Drives the main quiz window FormStart through its real widgets with Qt Test. Before each test,
 * init builds the windows and shows them, then waits for FormStart to become active or exposed.
 * After each test, cleanup destroys them and fails if any top-level window is still visible. Tests
 * read quiz state through QuizProbe, compare control geometries with fixed rectangles, move the
 * mouse to read status-bar hints, and send keys from the answer box. Modal dialogs are closed from
 * timers, because the call that opens one does not return until it is dismissed.
 */
#include "QuizProbe.h"
#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "app/StartUp.h"
#include "app/StretchedPicture.h"
#include "desktop/AppTitle.h"
#include "dialogs/HandlerGuard.h"
#include "dialogs/HelpViewer.h"
#include "editor/Editer.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

// QTest runs the private slots in declaration order, each between init and cleanup; a slot with a
// _data partner runs once for each row that partner adds.
class TestMein : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheQuizStateAndDisplayOfANewWindow();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void windowIsCentredWithItsOuterSize();
    void resizingMovesOnlyTheStatusBarAndStretchesThePicture();
    void pictureIsDrawnAsAStretchingLabelDrawsIt();
    void statusBarShowsTheHintUnderThePointer_data();
    void statusBarShowsTheHintUnderThePointer();
    void onlyTheButtonsHavePopUpTips();
    void altKeysReachTheButtonsFromTheAnswerBox_data();
    void altKeysReachTheButtonsFromTheAnswerBox();
    void buttonsNeverTakeTheFocus();
    void helpViewerShowsTheDocumentAndClosesAtTheEnd();
    void missingHelpFileIsTheViewersNotice();
    void fontsResolveToIpaFaces();
    void labelsReadAmpersandAsMnemonic();
    void failureBoxAppendsAFullStopByTheRule_data();
    void failureBoxAppendsAFullStopByTheRule();
    void applicationTitleFromProgramFile_data();
    void applicationTitleFromProgramFile();

private:
    // QTest::mouseMove below is always sent to FormStart, so positions must be in FormStart's
    // coordinates rather than the control's own.
    QPoint centreOf(const QWidget* control) const;
};

void TestMein::initTestCase()
{
    // Runs once for the whole suite, before the first init, so application-wide setup is not
    // repeated per test.
    prepareApplication(*qApp);
}

void TestMein::init()
{
    createWindows();
    FormStart->show();
    // Activation gives the window keyboard focus, which the focus and Alt-key tests depend on.
    QApplication::setActiveWindow(FormStart);
    // In a real X server without a window manager nothing activates a window; there the
    // tests run only for what needs no focus.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QVERIFY(QTest::qWaitForWindowActive(FormStart));
    else
        QVERIFY(QTest::qWaitForWindowExposed(FormStart));
}

void TestMein::cleanup()
{
    destroyWindows();
    // Checks every top-level widget, help viewer and editor included; the failure text names the
    // window by objectName.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName() + " left open"));
}

QPoint TestMein::centreOf(const QWidget* control) const
{
    // mapTo needs FormStart to be an ancestor of control, which holds for every child looked up
    // from FormStart.
    return control->mapTo(FormStart, control->rect().center());
}

void TestMein::startsWithTheQuizStateAndDisplayOfANewWindow()
{
    const QuizProbe quiz(*FormStart);
    // The index starts at 1 while every counter starts at 0.
    QCOMPARE(quiz.currentIndex(), 1);
    QCOMPARE(quiz.wordCount(), 0);
    QCOMPARE(quiz.missCount(), 0);
    QCOMPARE(quiz.retryCount(), 0);
    QCOMPARE(quiz.retrying(), 0);
    QCOMPARE(quiz.quizMode(), 0);
    QVERIFY(quiz.wordFileName().isEmpty());
    QCOMPARE(FormStart->windowTitle(), QStringLiteral("英単語学習 Lexiwren30"));
    QVERIFY(FormStart->LabelJapa->text().isEmpty());
    QVERIFY(FormStart->LabelMes->text().isEmpty());
    QVERIFY(FormStart->LabelCount->text().isEmpty());
    QVERIFY(FormStart->WordEdit->text().isEmpty());
    QVERIFY(FormStart->StatusBar1->currentMessage().isEmpty());
    // QTRY because focus reaches the answer box through the event loop after activation, not at
    // once.
    QTRY_COMPARE(QApplication::focusWidget(), FormStart->WordEdit);
    QVERIFY(!FormStart->windowIcon().isNull());
    QVERIFY(FormStart->menuWidget() == nullptr);
}

void TestMein::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The five buttons form a row at y 0, each 114 wide, so x advances 0, 114, 228, 342, 456 and
    // the row ends at 570.
    QTest::addRow("LabelCount") << "LabelCount" << QRect(180, 256, 200, 20);
    QTest::addRow("LabelMes") << "LabelMes" << QRect(66, 192, 440, 16);
    QTest::addRow("LabelHint") << "LabelHint" << QRect(66, 214, 440, 18);
    QTest::addRow("LabelJapa") << "LabelJapa" << QRect(64, 64, 440, 16);
    QTest::addRow("SpeedButton1") << "SpeedButton1" << QRect(0, 0, 114, 27);
    QTest::addRow("bt_Eiwa") << "bt_Eiwa" << QRect(114, 0, 114, 27);
    QTest::addRow("bt_Waei") << "bt_Waei" << QRect(228, 0, 114, 27);
    QTest::addRow("SpeedButton4") << "SpeedButton4" << QRect(342, 0, 114, 27);
    QTest::addRow("SpeedButton3") << "SpeedButton3" << QRect(456, 0, 114, 27);
    QTest::addRow("WordEdit") << "WordEdit" << QRect(66, 128, 440, 24);
}

void TestMein::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* control = FormStart->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

void TestMein::windowIsCentredWithItsOuterSize()
{
    // The outer frame, not the client area, is 580 by 350; on a 1920 by 1080 screen its top-left
    // is at ((1920-580)/2, (1080-350)/2) = (670, 365), and std::max keeps it at 0 on a screen
    // smaller than the window.
    QCOMPARE(FormStart->frameGeometry().size(), QSize(580, 350));
    const QRect desktop = FormStart->screen()->geometry();
    QCOMPARE(FormStart->frameGeometry().topLeft(),
             QPoint(std::max(0, (desktop.width() - 580) / 2),
                    std::max(0, (desktop.height() - 350) / 2)));
    QCOMPARE(FormStart->StatusBar1->height(), 19);
    // The 19-pixel status bar sits flush with the bottom, and the picture fills everything above
    // it from the origin, behind the other controls.
    QCOMPARE(FormStart->StatusBar1->geometry().bottom(), FormStart->height() - 1);
    QCOMPARE(FormStart->LabelJa->geometry(),
             QRect(0, 0, FormStart->width(), FormStart->height() - 19));
}

void TestMein::resizingMovesOnlyTheStatusBarAndStretchesThePicture()
{
    QMap<QString, QRect> before;
    for (const char* name : {"LabelCount", "LabelMes", "LabelHint", "LabelJapa", "SpeedButton1",
                             "bt_Eiwa", "bt_Waei", "SpeedButton4", "SpeedButton3", "WordEdit"})
        before[name] = FormStart->findChild<QWidget*>(name)->geometry();
    // The controls keep fixed positions; only the picture and status bar follow the new size, so
    // the picture is 900 by 681 and the bar starts at y 681.
    FormStart->resize(900, 700);
    QTRY_COMPARE(FormStart->size(), QSize(900, 700));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(FormStart->findChild<QWidget*>(it.key())->geometry(), it.value());
    QCOMPARE(FormStart->LabelJa->geometry(), QRect(0, 0, 900, 700 - 19));
    QCOMPARE(FormStart->StatusBar1->geometry(), QRect(0, 700 - 19, 900, 19));
    // The picture is stretched, not tiled: its pixmap fills the label.
    QVERIFY(FormStart->LabelJa->hasScaledContents());
}

void TestMein::pictureIsDrawnAsAStretchingLabelDrawsIt()
{
    // Reference image: a plain QLabel with the same pixmap, scaling on and the same size; both
    // sides are converted to RGB32 so a format difference cannot fail the comparison.
    const auto drawnByAPlainLabel = [](const QLabel& shown) {
        QLabel plain;
        plain.setPixmap(shown.pixmap());
        plain.setScaledContents(true);
        plain.resize(shown.size());
        return plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawn = [] {
        return FormStart->LabelJa->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // A stretch made on the other thread before the first paint.
    QLabel label;
    label.resize(300, 200);
    // prepare is called before the label is ever grabbed, so the very first paint must already
    // match what a plain label draws at 300 by 200.
    auto* picture = new StretchedPicture(&label, FormStart->LabelJa->pixmap().toImage());
    picture->prepare();
    QCOMPARE(label.grab().toImage().convertToFormat(QImage::Format_RGB32),
             drawnByAPlainLabel(label));
    // In the window, at the size it is shown at and at another one.
    QCOMPARE(drawn(), drawnByAPlainLabel(*FormStart->LabelJa));
    // A new size forces a new stretch, here to 700 by 481, which must still match the plain label.
    FormStart->resize(700, 500);
    QTRY_COMPARE(FormStart->size(), QSize(700, 500));
    QCOMPARE(drawn(), drawnByAPlainLabel(*FormStart->LabelJa));
}

void TestMein::statusBarShowsTheHintUnderThePointer_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QString>("hint");
    QTest::addRow("edit button") << "SpeedButton1" << QPoint() << "データの作成・編集をします";
    QTest::addRow("English to Japanese") << "bt_Eiwa" << QPoint() << "英和の問題です";
    QTest::addRow("Japanese to English") << "bt_Waei" << QPoint() << "和英の問題です";
    QTest::addRow("help button") << "SpeedButton4" << QPoint() << "始めにお読み下さい";
    QTest::addRow("exit button") << "SpeedButton3" << QPoint() << "プログラムを終了します";
    // The label's centre is (219, 7), since QRect::center of a 440 by 16 rect rounds down, so the
    // offset (-219, -7) lands on its top-left pixel, where the hint must still show.
    QTest::addRow("empty question line") << "LabelJapa" << QPoint() << "50";
    QTest::addRow("question line left end") << "LabelJapa" << QPoint(-219, -7) << "50";
    // Rows with an empty hint expect the message left by the exit button to be cleared.
    QTest::addRow("message label") << "LabelMes" << QPoint() << "";
    QTest::addRow("counter") << "LabelCount" << QPoint() << "";
    QTest::addRow("answer box") << "WordEdit" << QPoint() << "";
    QTest::addRow("status bar") << "StatusBar1" << QPoint() << "";
    QTest::addRow("picture") << "LabelJa" << QPoint(0, 60) << "";
}

void TestMein::statusBarShowsTheHintUnderThePointer()
{
    QFETCH(QString, control);
    QFETCH(QPoint, offset);
    QFETCH(QString, hint);
    // Start from a control with another hint, so that a stale text cannot pass for the answer.
    QTest::mouseMove(FormStart, centreOf(FormStart->LabelMes));
    QTest::mouseMove(FormStart, centreOf(FormStart->SpeedButton3));
    QTRY_COMPARE(FormStart->StatusBar1->currentMessage(), QStringLiteral("プログラムを終了します"));
    // The offset moves the pointer away from the centre for the rows that need a different spot.
    QTest::mouseMove(FormStart, centreOf(FormStart->findChild<QWidget*>(control)) + offset);
    QTRY_COMPARE(FormStart->StatusBar1->currentMessage(), hint);
}

void TestMein::onlyTheButtonsHavePopUpTips()
{
    const QList<QPair<QWidget*, QString>> buttons = {
        {FormStart->SpeedButton1, "データの作成・編集をします"},
        {FormStart->bt_Eiwa, "英和の問題です"},
        {FormStart->bt_Waei, "和英の問題です"},
        {FormStart->SpeedButton4, "始めにお読み下さい"},
        {FormStart->SpeedButton3, "プログラムを終了します"}};
    // Structured bindings work on QPair because it is std::pair in Qt 6.
    for (const auto& [button, tip] : buttons)
        QCOMPARE(button->toolTip(), tip);
    for (QWidget* w :
         {static_cast<QWidget*>(FormStart->LabelJapa), static_cast<QWidget*>(FormStart->WordEdit),
          static_cast<QWidget*>(FormStart->LabelJa)})
        QVERIFY(w->toolTip().isEmpty());
}

void TestMein::altKeysReachTheButtonsFromTheAnswerBox_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("button");
    // The Shift rows check that the mnemonic still fires with Shift held; the two quiz buttons
    // have no rows.
    QTest::addRow("Alt+E") << Qt::Key_E << Qt::KeyboardModifiers(Qt::AltModifier) << "SpeedButton1";
    QTest::addRow("Alt+Shift+E") << Qt::Key_E << (Qt::AltModifier | Qt::ShiftModifier)
                                 << "SpeedButton1";
    QTest::addRow("Alt+H") << Qt::Key_H << Qt::KeyboardModifiers(Qt::AltModifier) << "SpeedButton4";
    QTest::addRow("Alt+X") << Qt::Key_X << Qt::KeyboardModifiers(Qt::AltModifier) << "SpeedButton3";
    QTest::addRow("Alt+Shift+X") << Qt::Key_X << (Qt::AltModifier | Qt::ShiftModifier)
                                 << "SpeedButton3";
}

void TestMein::altKeysReachTheButtonsFromTheAnswerBox()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, button);
    auto* target = FormStart->findChild<PictureButton*>(button);
    int clicks = 0;
    // Counting clicked proves the key reached the button exactly once, not just that some effect
    // followed.
    connect(target, &QAbstractButton::clicked, target, [&clicks] { ++clicks; });
    // The editor opens modally on Alt+E: close it once it is up.
    bool editorWasModal = false;
    QTimer closer;
    // Polls every 20 ms because Alt+E opens the editor modally and keyClick does not return until
    // it closes; only FormEdit is closed, so any other modal window keeps the test waiting.
    connect(&closer, &QTimer::timeout, &closer, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal == FormEdit) {
            editorWasModal = true;
            modal->close();
        }
    });
    closer.start(20);
    FormStart->WordEdit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), FormStart->WordEdit);
    QTest::keyClick(FormStart->WordEdit, key, modifiers);
    QTRY_COMPARE(clicks, 1);
    closer.stop();
    // The Alt chord must not also type its letter into the answer box.
    QVERIFY(FormStart->WordEdit->text().isEmpty());
    if (button == "SpeedButton1")
        QVERIFY(editorWasModal);
    // The exit button hides FormStart, so the test waits for it to go invisible.
    if (button == "SpeedButton3")
        QTRY_VERIFY(!FormStart->isVisible());
    if (button == "SpeedButton4")
        QTRY_VERIFY(help::viewerWindow() && help::viewerWindow()->isVisible());
}

void TestMein::buttonsNeverTakeTheFocus()
{
    FormStart->WordEdit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), FormStart->WordEdit);
    // With NoFocus, opening the help viewer and reactivating FormStart returns focus to the answer
    // box, not to the clicked button.
    for (PictureButton* b : {FormStart->SpeedButton1, FormStart->bt_Eiwa, FormStart->bt_Waei,
                             FormStart->SpeedButton4, FormStart->SpeedButton3})
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(FormStart->SpeedButton4, Qt::LeftButton);
    QTRY_VERIFY(help::viewerWindow() && help::viewerWindow()->isVisible());
    QApplication::setActiveWindow(FormStart);
    QTRY_COMPARE(QApplication::focusWidget(), FormStart->WordEdit);
}

void TestMein::helpViewerShowsTheDocumentAndClosesAtTheEnd()
{
    QTest::mouseClick(FormStart->SpeedButton4, Qt::LeftButton);
    auto* viewer = qobject_cast<QTextBrowser*>(help::viewerWindow());
    QVERIFY(viewer);
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(viewer->documentTitle(), QStringLiteral("Lexiwren 使い方"));
    QVERIFY(viewer->toPlainText().contains(QStringLiteral("成績ファイル")));
    // The viewer is a child of FormStart, and help::quit hides it at once, so no QTRY is needed
    // after it.
    QCOMPARE(viewer->parentWidget(), FormStart);
    help::quit();
    QVERIFY(!viewer->isVisible());
}

void TestMein::missingHelpFileIsTheViewersNotice()
{
    const QString saved = help::applicationHelpFile();
    help::setApplicationHelpFile(QStringLiteral("/nonexistent/LexiwrenHelp.html"));
    QTest::mouseClick(FormStart->SpeedButton4, Qt::LeftButton);
    // The path is restored straight after the click, so the viewer must already have tried the
    // file while the click was handled.
    help::setApplicationHelpFile(saved);
    auto* viewer = qobject_cast<QTextBrowser*>(help::viewerWindow());
    QVERIFY(viewer);
    // The missing path is reported inside the viewer's own text, not in a modal box, and FormStart
    // stays open.
    QVERIFY(viewer->toPlainText().contains(QStringLiteral("/nonexistent/LexiwrenHelp.html")));
    QVERIFY(FormStart->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Fontconfig names the IPA faces by the locale: "IPA Pゴシック" under ja_JP.
static bool isFace(const QFont& font, const QStringList& names)
{
    // QFontInfo reports the family actually matched, so a substituted face fails the check even
    // when the requested name was right.
    return names.contains(QFontInfo(font).family());
}

void TestMein::fontsResolveToIpaFaces()
{
    const QStringList proportional{"IPAPGothic", "IPA Pゴシック"};
    const QStringList fixed{"IPAGothic", "IPAゴシック"};
    QVERIFY2(isFace(FormStart->font(), proportional),
             qPrintable(QFontInfo(FormStart->font()).family()));
    // The window font is 12 pixels, while the four text controls below use the fixed face at 16
    // pixels, bold.
    QCOMPARE(QFontInfo(FormStart->font()).pixelSize(), 12);
    for (QWidget* w :
         {static_cast<QWidget*>(FormStart->LabelJapa), static_cast<QWidget*>(FormStart->LabelMes),
          static_cast<QWidget*>(FormStart->LabelCount),
          static_cast<QWidget*>(FormStart->WordEdit)}) {
        const QFontInfo info(w->font());
        QVERIFY2(isFace(w->font(), fixed), qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), 16);
        QVERIFY(info.bold());
    }
}

void TestMein::labelsReadAmpersandAsMnemonic()
{
    // "&&" shows one "&": the same pixels as a plain label showing "&x" literally.
    auto render = [](QLabel& label, const QString& text) {
        label.setText(text);
        label.resize(200, 20);
        return label.grab().toImage();
    };
    MnemonicLabel mnemonic;
    QLabel plain;
    // PlainText makes the plain label show "&" literally, so it serves as the reference image.
    plain.setTextFormat(Qt::PlainText);
    QCOMPARE(render(mnemonic, "a&&x"), render(plain, "a&x"));
    // A single "&" is not shown.
    QVERIFY(render(mnemonic, "a&x") != render(plain, "a&x"));
    const QImage marked = render(mnemonic, "a&x");
    const QImage unmarked = render(mnemonic, "ax");
    // "a&x" must differ from "ax" in pixels, which is the underline under the mnemonic letter.
    QVERIFY2(marked != unmarked, "the mnemonic letter is not underlined");
}

void TestMein::failureBoxAppendsAFullStopByTheRule_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("shown");
    // By these rows a full stop is added after kana, letters and digits, but not after ".", "!" or
    // ")"; an empty text stays empty.
    QTest::addRow("Japanese text") << "ファイルが見つかりません"
                                   << "ファイルが見つかりません.";
    QTest::addRow("ends in a letter") << "disk error"
                                      << "disk error.";
    QTest::addRow("ends in a full stop") << "done."
                                         << "done.";
    QTest::addRow("ends below the full stop") << "what!"
                                              << "what!";
    QTest::addRow("ends in a closing parenthesis") << "I/O エラー (5)"
                                                   << "I/O エラー (5)";
    QTest::addRow("ends in a digit") << "code 7"
                                     << "code 7.";
    QTest::addRow("empty") << ""
                           << "";
}

void TestMein::failureBoxAppendsAFullStopByTheRule()
{
    QFETCH(QString, failure);
    QFETCH(QString, shown);
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The zero-delay timer fires inside the message box's own event loop, records what the box
    // shows, then presses Return; with no box up it returns and the defaults fail the comparisons.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);
    });
    // runGuarded catches the thrown Failure and shows the critical box, returning only once Return
    // has closed it.
    runGuarded([&] { throw Failure(failure); });
    QCOMPARE(text, shown);
    QCOMPARE(title, applicationTitle());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(FormStart->isVisible());
}

void TestMein::applicationTitleFromProgramFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // By these rows the title is the file name after the last slash, cut at its first dot; an
    // all-capital name becomes one capital followed by lower case, while "lexiwren" and "Q" stay
    // as they are.
    QTest::addRow("plain") << "/usr/bin/lexiwren"
                           << "lexiwren";
    QTest::addRow("capitalised") << "/opt/LEXIWREN"
                                 << "Lexiwren";
    QTest::addRow("cut at first dot") << "/a.b/Lexi.Wren.bin"
                                      << "Lexi";
    QTest::addRow("one letter") << "/x/Q.exe"
                                << "Q";
}

void TestMein::applicationTitleFromProgramFile()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleFromProgramPath(path), title);
}

// QTEST_MAIN creates the QApplication and runs the suite; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMein)
#include "tst_Mein.moc"
