// The drill and the editor together, on lists whose reading needs the learner: a blank line that
// shifts the pairs is told before the deal and mended in the editor at that line; a list whose
// encoding the learner chose in the editor is drilled in that encoding until it is saved as a
// file that tells its encoding itself.
#include "DrillWindow.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "app/StartUp.h"
#include "editor/Editer.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "wordlists/ChosenEncoding.h"
#include "wordlists/TwoLineReader.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

namespace {

using testfiles::writeAll;

// Clicks the message box's button of that text, noting what the box said.
ModalAnswerer::Action clickButton(QString* said, const QString& button)
{
    return [said, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return ModalAnswerer::reject(w);
        *said = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button)
                return b->click();
        }
        box->reject();
    };
}

} // namespace

class tst_ListNotices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void whichBlankLineShiftsThePairs_data();
    void whichBlankLineShiftsThePairs();
    void blankLineIsToldBeforeTheDeal_data();
    void blankLineIsToldBeforeTheDeal();
    void encodingChosenInTheEditorIsTheDrills();

private:
    std::unique_ptr<QuizProbe> probe;
    std::unique_ptr<ModalAnswerer> modals;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_ListNotices::initTestCase()
{
    prepareApplication(*qApp);
}

void tst_ListNotices::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    createWindows();
    modals = std::make_unique<ModalAnswerer>();
    probe = std::make_unique<QuizProbe>(*FormStart);
    FormStart->show();
    QVERIFY(QTest::qWaitForWindowActive(FormStart));
}

void tst_ListNotices::cleanup()
{
    probe.reset();
    modals.reset();
    destroyWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), w->metaObject()->className());
    dir.reset();
}

void tst_ListNotices::whichBlankLineShiftsThePairs_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addRow("none") << QByteArray("cat\nねこ\ndog\nいぬ\n") << 0;
    QTest::addRow("between pairs") << QByteArray("cat\nねこ\n\ndog\nいぬ\n") << 3;
    QTest::addRow("spaces only, between pairs") << QByteArray("cat\nねこ\n \t\ndog\nいぬ") << 3;
    QTest::addRow("first line") << QByteArray("\ncat\nねこ\n") << 1;
    QTest::addRow("in place of a side") << QByteArray("cat\n\ndog\nいぬ\n") << 2;
    // Two blank lines between pairs are a pair of nothing: every pair after stays in place.
    QTest::addRow("two between pairs") << QByteArray("cat\nねこ\n\n\ndog\nいぬ\n") << 0;
    QTest::addRow("two inside a pair") << QByteArray("cat\n\n\nねこ\n") << 2;
    QTest::addRow("three between pairs, CR LF")
        << QByteArray("cat\r\nねこ\r\n\r\n\r\n\r\ndog\r\nいぬ\r\n") << 3;
    QTest::addRow("only at the end") << QByteArray("cat\nねこ\ndog\n\n\n") << 0;
    QTest::addRow("after an even run, a shifting one")
        << QByteArray("a\nあ\n\n\nb\nい\n\nc\nう\n") << 7;
}

void tst_ListNotices::whichBlankLineShiftsThePairs()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    const auto read = wordlists::TwoLineReader().read({QStringLiteral("list.txt"), text});
    QCOMPARE(read.shiftingBlankLine, line);
}

void tst_ListNotices::blankLineIsToldBeforeTheDeal_data()
{
    QTest::addColumn<bool>("mend");
    QTest::addRow("drilled as it reads") << false;
    QTest::addRow("mended in the editor") << true;
}

void tst_ListNotices::blankLineIsToldBeforeTheDeal()
{
    QFETCH(bool, mend);
    // Line 3 left blank: by the two-line rule "dog" would ask for いぬ's place and so on.
    const QByteArray bytes =
        sjis::fromUtf8Literal("cat\r\nねこ\r\n\r\ndog\r\nいぬ\r\nbird\r\nとり\r\n");
    const QString list = dir->filePath(QStringLiteral("animals.txt"));
    writeAll(list, bytes);

    QString said;
    int caretLine = -1;
    QString editorTitle;
    modals->then(listChosen(list));
    modals->then(clickButton(&said, mend ? QStringLiteral("エディタで直す(&E)")
                                         : QStringLiteral("このまま出題(&C)")));
    if (mend)
        modals->then([&](QWidget* w) {
            editorTitle = w->windowTitle();
            caretLine = FormEdit->Memo1->textCursor().blockNumber() + 1;
            w->close();
        });
    QTest::mouseClick(FormStart->bt_Eiwa, Qt::LeftButton);

    QStringList expectedSeen{"QFileDialog", "QMessageBox"};
    if (mend)
        expectedSeen << "TFormEdit";
    QCOMPARE(modals->seen, expectedSeen);
    QCOMPARE(said, QStringLiteral("単語リスト %1 の 3 行目が空行のため、それより後の英語と"
                                  "日本語の組み合わせが 1 行ずれて出題されます。\n"
                                  "エディタでこの行を開いて直しますか？")
                       .arg(QDir::toNativeSeparators(list)));
    if (mend) {
        // Nothing was dealt; the editor had the list open at the blank line.
        QCOMPARE(editorTitle, list);
        QCOMPARE(caretLine, 3);
        QCOMPARE(probe->wordCount(), 0);
        QVERIFY(FormStart->LabelJapa->text().isEmpty());
    } else {
        // The list is read by the two-line rule as ever.
        const auto read = wordlists::TwoLineReader().read({list, bytes});
        QCOMPARE(probe->wordCount(), int(read.pairs.size()));
        QCOMPARE(FormStart->LabelJapa->text(), probe->prompt(1));
    }
}

void tst_ListNotices::encodingChosenInTheEditorIsTheDrills()
{
    // Two short EUC-JP pairs: their bytes are clean Shift-JIS too.
    const QString list = dir->filePath(QStringLiteral("pets.txt"));
    const QByteArray euc =
        *textcodec::fromUnicode(QStringLiteral("cat\nねこ\ndog\nいぬ\n"), TextEncoding::eucJp);
    writeAll(list, euc);

    // In the editor: open the list, reopen it as EUC-JP, leave.
    QString shown;
    modals->then([&](QWidget*) {
        FormEdit->OpenMenu->trigger();
        FormEdit->File1->popup(QPoint());
        QTRY_VERIFY(FormEdit->File1->isVisible());
        const bool offered = FormEdit->reopenMenu->isEnabled();
        FormEdit->File1->close();
        if (offered)
            FormEdit->reopenMenu->findChild<QAction*>(QStringLiteral("reopen EUC-JP"))->trigger();
        shown = FormEdit->Memo1->toPlainText();
        FormEdit->close();
    });
    modals->then(listChosen(list));
    QTest::mouseClick(FormStart->SpeedButton1, Qt::LeftButton);
    QCOMPARE(modals->seen, (QStringList{"TFormEdit", "QFileDialog"}));
    QCOMPARE(shown, QStringLiteral("cat\nねこ\ndog\nいぬ\n"));

    // The drill asks the Japanese words as the editor showed them.
    modals->then(listChosen(list));
    QTest::mouseClick(FormStart->bt_Waei, Qt::LeftButton);
    QCOMPARE(probe->wordCount(), 2);
    QStringList prompts{probe->prompt(1), probe->prompt(2)};
    prompts.sort();
    QCOMPARE(prompts, (QStringList{"いぬ", "ねこ"}));
    QCOMPARE(FormStart->LabelJapa->text(), probe->prompt(1));
    QFile file(list);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), euc);
}

QTEST_MAIN(tst_ListNotices)
#include "tst_ListNotices.moc"
