// The font size dialog, driven through its real modal showing above the editor's text area.
#include "desktop/CreateForm.h"
#include "editor/Editer.h"
#include "editor/Size.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// The point size of the editor's text area is what the tests observe, both as the dialog's live
// preview and as the result after a showing ends.
int memoPoints()
{
    return FormEdit->Memo1->font().pointSize();
}

// Only the point size changes; the family and the rest of the font stay as they were.
void setMemoPoints(int points)
{
    QFont font = FormEdit->Memo1->font();
    font.setPointSize(points);
    FormEdit->Memo1->setFont(font);
}

// What the dialog looked like right after it opened.
struct Opening
{
    // Stays false when the timer found no TOKBottomDlg as the active modal widget, so tests check
    // it before trusting the other fields.
    bool modal = false;
    int slider = 0;
    QString label;
    int memo = 0;
};

// Shows the dialog through the editor's menu command; `whileShown` runs inside the showing and
// must end it. Checks belong after this returns, so a failing one never leaves it open.
Opening showDialog(const std::function<void(TOKBottomDlg*)>& whileShown)
{
    Opening seen;
    // A zero-delay timer fires from the next event loop to run; here that is the loop of the modal
    // showing entered by the trigger below, so the lambda sees the dialog already open.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TOKBottomDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Read before whileShown runs, so these values describe the dialog as it opened and not
        // after the callback moved the slider.
        seen = {true, dialog->TrackBar1->value(), dialog->Label1->text(), memoPoints()};
        whileShown(dialog);
    });
    FormEdit->SizeMenu->trigger();
    // The timer's lambda has already filled seen by reference while trigger was still running, so
    // the copy returned here is complete.
    return seen;
}

// A point in the channel near its right end, where a click pages the thumb towards the end.
QPoint channelPoint(QSlider* slider)
{
    // The option is filled the way the slider fills it when painting, so the style reports the
    // groove rectangle the widget actually uses.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderGroove, slider);
    // Four pixels inside the groove's right edge; for a groove whose right edge is at 200 the
    // click lands at x 196, right of the thumb when the value is low.
    return {groove.right() - 4, groove.center().y()};
}

// The key goes where the keyboard focus is inside the dialog, as a typed key would.
void pressKey(TOKBottomDlg* dialog, Qt::Key key)
{
    // With no focused child the key goes to the dialog itself, which still lets Return and Escape
    // reach its default handling.
    QWidget* target = dialog->focusWidget();
    QTest::keyClick(target ? target : dialog, key);
}

} // namespace

class TestSize : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingTakesTheTextSize_data();
    void openingTakesTheTextSize();
    void opensAtTheSizeTheFontDialogChose();
    void endingTheShowing_data();
    void endingTheShowing();
    void nextShowingRaisesNoChange();
    void sliderKeysPreviewEachStep_data();
    void sliderKeysPreviewEachStep();
    void channelClickMovesByPage();
    void centredOnFirstShowingThenKeptWhereLeft();
};

void TestSize::init()
{
    // Each test starts from newly made forms, so the slider position and placement of one test
    // never carry into the next.
    createForm(FormEdit);
    createForm(OKBottomDlg);
}

void TestSize::cleanup()
{
    // A window still visible here means a callback failed to end its showing; its object name
    // identifies which one.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    delete OKBottomDlg;
    OKBottomDlg = nullptr;
    delete FormEdit;
    FormEdit = nullptr;
}

void TestSize::openingTakesTheTextSize_data()
{
    QTest::addColumn<int>("sliderBefore"); // 0: a dialog never shown, slider at its start
    QTest::addColumn<int>("memoBefore");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("memoWhileShown");
    QTest::addColumn<int>("memoAfterCancel");

    // A size inside the slider's range is taken as it is by the slider, the label and the text.
    QTest::addRow("first showing at 9") << 0 << 9 << 9 << "9" << 9 << 9;
    // 80 is beyond the slider's top, so the slider stops at 75, the preview shrinks the text to
    // 75, and Cancel leaves it at 75.
    QTest::addRow("80 clamped to 75") << 0 << 80 << 75 << "75" << 75 << 75;
    // The clamped position equals the current one, so no change runs and the text keeps 80.
    QTest::addRow("80 with the slider already at 75") << 75 << 80 << 75 << "75" << 80 << 80;
}

void TestSize::openingTakesTheTextSize()
{
    QFETCH(int, sliderBefore);
    QFETCH(int, memoBefore);
    // A zero row leaves the slider untouched; the empty label then confirms the dialog has never
    // been shown.
    if (sliderBefore)
        OKBottomDlg->TrackBar1->setValue(sliderBefore);
    else
        QVERIFY(OKBottomDlg->Label1->text().isEmpty());
    setMemoPoints(memoBefore);

    const Opening seen = showDialog([](TOKBottomDlg* dialog) { dialog->CancelBtn->click(); });

    QVERIFY(seen.modal);
    QTEST(seen.slider, "slider");
    QTEST(seen.label, "label");
    QTEST(seen.memo, "memoWhileShown");
    QTEST(memoPoints(), "memoAfterCancel");
    // Rejected confirms that Cancel, not some other route, ended the showing.
    QCOMPARE(OKBottomDlg->result(), int(QDialog::Rejected));
}

void TestSize::opensAtTheSizeTheFontDialogChose()
{
    // The font dialog is answered the same way as the size dialog: the timer fires inside its
    // modal loop, picks 12 points in the current family and accepts.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            QFont chosen = dialog->currentFont();
            chosen.setPointSize(12);
            dialog->setCurrentFont(chosen);
            dialog->accept();
        }
    });
    FormEdit->FontMenu->trigger();
    QCOMPARE(memoPoints(), 12);

    const Opening seen = showDialog([](TOKBottomDlg* dialog) { dialog->CancelBtn->click(); });

    // The size dialog opens at whatever size the text has, here the 12 chosen through the other
    // dialog.
    QCOMPARE(seen.slider, 12);
    QCOMPARE(seen.label, QStringLiteral("12"));
    QCOMPARE(memoPoints(), 12);
}

void TestSize::endingTheShowing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("memoAfter");
    QTest::addColumn<int>("result");

    // OK and Enter keep the previewed 20; Cancel and Esc put back the starting 9; closing the
    // window is Rejected yet keeps 20.
    QTest::addRow("OK button") << "ok" << 20 << int(QDialog::Accepted);
    QTest::addRow("Enter") << "enter" << 20 << int(QDialog::Accepted);
    QTest::addRow("cancel button") << "cancel" << 9 << int(QDialog::Rejected);
    QTest::addRow("Esc") << "escape" << 9 << int(QDialog::Rejected);
    QTest::addRow("close box keeps the last size") << "close" << 20 << int(QDialog::Rejected);
}

void TestSize::endingTheShowing()
{
    QFETCH(QString, how);
    int memoWhileAt20 = 0;

    const Opening seen = showDialog([&](TOKBottomDlg* dialog) {
        dialog->TrackBar1->setSliderPosition(20); // as a drag of the thumb does
        // Read before the showing ends, proving the text follows the slider at once rather than
        // only on OK.
        memoWhileAt20 = memoPoints();
        if (how == "ok")
            dialog->OKBtn->click();
        else if (how == "enter")
            pressKey(dialog, Qt::Key_Return);
        else if (how == "cancel")
            dialog->CancelBtn->click();
        else if (how == "escape")
            pressKey(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });

    QVERIFY(seen.modal);
    QCOMPARE(memoWhileAt20, 20);
    QVERIFY(!OKBottomDlg->isVisible());
    QTEST(memoPoints(), "memoAfter");
    QTEST(OKBottomDlg->result(), "result");
    // The label keeps the last slider value however the showing ended.
    QCOMPARE(OKBottomDlg->Label1->text(), QStringLiteral("20"));
}

void TestSize::nextShowingRaisesNoChange()
{
    showDialog([](TOKBottomDlg* dialog) {
        dialog->TrackBar1->setSliderPosition(20);
        dialog->OKBtn->click();
    });
    QCOMPARE(memoPoints(), 20);

    // Attached only after the first showing, so it counts changes from the second opening onward.
    QSignalSpy changes(OKBottomDlg->TrackBar1, &QSlider::valueChanged);
    int changesAtOpening = -1;
    const Opening seen = showDialog([&](TOKBottomDlg* dialog) {
        // Zero means opening at 20, where the slider already stood, emitted no valueChanged.
        changesAtOpening = changes.count();
        dialog->TrackBar1->setSliderPosition(30);
        dialog->CancelBtn->click();
    });

    QCOMPARE(changesAtOpening, 0);
    QCOMPARE(seen.slider, 20);
    QCOMPARE(seen.label, QStringLiteral("20"));
    // Cancel puts back the size recorded at this activation, not the one of the first showing.
    QCOMPARE(memoPoints(), 20);
}

void TestSize::sliderKeysPreviewEachStep_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("sizes");

    // From the starting 9 the rows imply a page step of 5 and a bottom of 1: 9+5 gives 14, then
    // 19; 9-5 gives 4, and the next Page Down stops at 1.
    QTest::addRow("Page Up") << QList<int>{Qt::Key_PageUp} << QList<int>{14};
    QTest::addRow("Page Up twice")
        << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << QList<int>{14, 19};
    QTest::addRow("Page Down to the bottom")
        << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << QList<int>{4, 1};
    QTest::addRow("arrows by one")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << QList<int>{10, 11, 10};
}

void TestSize::sliderKeysPreviewEachStep()
{
    QFETCH(QList<int>, keys);
    QList<int> memoAfterKey;
    QStringList labelAfterKey;

    showDialog([&](TOKBottomDlg* dialog) {
        dialog->TrackBar1->setFocus();
        for (int key : keys) {
            QTest::keyClick(dialog->TrackBar1, Qt::Key(key));
            // Sampled after every key, so a preview that ran only at the last step would fail.
            memoAfterKey << memoPoints();
            labelAfterKey << dialog->Label1->text();
        }
        dialog->OKBtn->click();
    });

    QTEST(memoAfterKey, "sizes");
    // Each label must show the same number the text had after that key.
    QStringList expectedLabels;
    for (int size : memoAfterKey)
        expectedLabels << QString::number(size);
    QCOMPARE(labelAfterKey, expectedLabels);
}

void TestSize::channelClickMovesByPage()
{
    int memoAfterClick = 0;
    showDialog([&](TOKBottomDlg* dialog) {
        QTest::mouseClick(dialog->TrackBar1, Qt::LeftButton, {}, channelPoint(dialog->TrackBar1));
        memoAfterClick = memoPoints();
        dialog->OKBtn->click();
    });
    // A click in the channel right of the thumb pages once: 9 plus the page step of 5 gives 14.
    QCOMPARE(memoAfterClick, 14);
}

void TestSize::centredOnFirstShowingThenKeptWhereLeft()
{
    QPoint firstPlace;
    QWidget* firstFocus = nullptr;
    showDialog([&](TOKBottomDlg* dialog) {
        // The frame's top left is taken because centring is compared using the outer size, frame
        // included.
        firstPlace = dialog->frameGeometry().topLeft();
        firstFocus = dialog->focusWidget();
        dialog->move(10, 20);
        dialog->OKBtn->click();
    });
    const QRect screen = OKBottomDlg->screen()->geometry();
    const QSize outer = OKBottomDlg->frameGeometry().size();
    // For a 1920 by 1080 screen and a 325 by 170 frame this expects (797, 455), the halves rounded
    // down by integer division.
    QCOMPARE(firstPlace,
             QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    // On first showing the OK button holds the focus.
    QCOMPARE(firstFocus, OKBottomDlg->OKBtn);
    QCOMPARE(OKBottomDlg->size(), QSize(317, 136));

    QPoint secondPlace;
    showDialog([&](TOKBottomDlg* dialog) {
        // The second showing keeps the place the dialog was moved to instead of centring again.
        secondPlace = dialog->pos();
        dialog->OKBtn->click();
    });
    QCOMPARE(secondPlace, QPoint(10, 20));
}

QTEST_MAIN(TestSize)
#include "tst_Size.moc"
