// The drill by ear (聞き取り) through the real main window, heard through a speaker that records
// what it is asked to say: what is said and when, that nothing of the English is shown before a
// miss, the judgement, the score line, the history, the retry, and a start where nothing can be
// heard.
#include "DrillWindow.h"
#include "app/DrillSpeech.h"
#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "devices/Beep.h"
#include "devices/Speech.h"
#include "record/WallClock.h"
#include "record/WordHistory.h"
#include "text/SjisText.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using wordhistory::Direction;

namespace {

using testfiles::readAll;

class RecordingSpeaker : public speech::Speaker
{
public:
    void say(const QString& english) override { said << english; }
    void stop() override {}
    void whenReady(std::function<void(const QString&)> answer) override { answer(unheard); }

    QStringList said;
    // Why nothing would be heard; empty where words are heard.
    QString unheard;
};

QString settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lexiwren"),
                     QStringLiteral("lexiwren"))
        .fileName();
}

// Every text the window shows or hands to a screen reader.
QString everyTextShown(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            texts << edit->text();
    }
    if (const auto* main = qobject_cast<const QMainWindow*>(&window))
        texts << main->statusBar()->currentMessage();
    return texts.join(QLatin1Char('\n'));
}

} // namespace

class tst_ListeningDrill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wordIsHeardNeverShownUntilAMissAndRecordedAsItsOwn();
    void retryAndPerfectMarkAsInTheOtherDrills();
    void reviewAsksOnlyForItsOwnDirection();
    void doesNotStartWhereNothingIsHeard_data();
    void doesNotStartWhereNothingIsHeard();
    // Last: it loads the speech engine, for the whole run.
    void noSoundServerStopsItWithTheRealEngine();

private:
    QString writeList(const QList<QPair<const char*, const char*>>& pairs);
    // Alt+L, then the list chosen in the open dialog.
    void startByKey(const QString& path, const ModalAnswerer::Action& afterList = {});
    void answer(const QString& text);
    void answerRight() { answer(probe->expectedText()); }
    QString notShown() const;

    RecordingSpeaker speaker;
    std::unique_ptr<ModalAnswerer> modals;
    std::unique_ptr<TFormStart> form;
    std::unique_ptr<QuizProbe> probe;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_ListeningDrill::init()
{
    QFile::remove(settingsFile());
    wallclock::fixToday(QDate(2027, 3, 10));
    speaker = {};
    speech::replaceSpeaker(&speaker);
    dir = std::make_unique<QTemporaryDir>();
    modals = std::make_unique<ModalAnswerer>();
    form = std::make_unique<TFormStart>();
    FormStart = form.get();
    probe = std::make_unique<QuizProbe>(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void tst_ListeningDrill::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != form.get())
            QVERIFY2(!w->isVisible(), w->metaObject()->className());
    }
    probe.reset();
    FormStart = nullptr;
    form.reset();
    modals.reset();
    speech::replaceSpeaker(nullptr);
    wallclock::fixToday(std::nullopt);
}

QString tst_ListeningDrill::writeList(const QList<QPair<const char*, const char*>>& pairs)
{
    QByteArray bytes;
    for (const auto& [english, japanese] : pairs)
        bytes += sjis::fromUtf8Literal(english) + "\r\n" + sjis::fromUtf8Literal(japanese) + "\r\n";
    const QString path = dir->filePath(QStringLiteral("words.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the list");
    return path;
}

void tst_ListeningDrill::startByKey(const QString& path, const ModalAnswerer::Action& afterList)
{
    modals->then(listChosen(path));
    if (afterList)
        modals->then(afterList);
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const qsizetype shown = modals->seen.size();
    QTest::keyClick(form->WordEdit, Qt::Key_L, Qt::AltModifier);
    // An accelerator clicks its button as the mouse would, a moment later.
    QTRY_VERIFY(modals->seen.size() > shown);
}

void tst_ListeningDrill::answer(const QString& text)
{
    typeInto(form->WordEdit, text);
    QTest::keyClick(form->WordEdit, Qt::Key_Return);
}

void tst_ListeningDrill::wordIsHeardNeverShownUntilAMissAndRecordedAsItsOwn()
{
    const QString list = writeList({{"apple", "りんご"}, {"pear", "なし"}});
    startByKey(list);
    QCOMPARE(modals->seen, QStringList{"QFileDialog"});
    QCOMPARE(form->windowTitle(), list);
    QCOMPARE(probe->quizMode(), 2);
    const QString first = probe->prompt(1);
    const QString second = probe->prompt(2);
    QCOMPARE(speaker.said, QStringList{first});
    for (const QString& word : {first, second})
        QVERIFY2(!everyTextShown(*form).contains(word, Qt::CaseInsensitive), qPrintable(word));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/2)"));

    // F5 says it again, and types nothing.
    QTest::keyClick(form->WordEdit, Qt::Key_F5);
    QCOMPARE(speaker.said, QStringList(2, first));
    QCOMPARE(form->WordEdit->text(), QString());

    // A miss is judged, marked and hinted as 和→英 does; the meaning is the clue; the word is
    // said again after the beep.
    const int beeps = beepCount();
    const QString misspelt = first.left(first.size() - 1) + QStringLiteral("x");
    answer(misspelt);
    QCOMPARE(beepCount(), beeps + 1);
    QCOMPARE(probe->currentIndex(), 1);
    QCOMPARE(form->LabelMes->text(), QStringLiteral("( %1 )").arg(first));
    QVERIFY(!form->LabelHint->text().isEmpty());
    QVERIFY(!form->LabelMes->markedCharacters().isEmpty());
    QVERIFY(form->LabelJapa->text().startsWith(QStringLiteral("ヒント：")));
    QVERIFY(form->LabelJapa->text().endsWith(first == "apple" ? QStringLiteral("りんご")
                                                              : QStringLiteral("なし")));
    QTRY_COMPARE(speaker.said, QStringList(3, first));
    QTest::keyClick(form->WordEdit, Qt::Key_F5);
    QCOMPARE(speaker.said, QStringList(4, first));

    // Letter case does not matter, as in 和→英; the next word is said and not shown.
    answer(first.toUpper());
    QCOMPARE(probe->currentIndex(), 2);
    QCOMPARE(speaker.said.last(), second);
    QVERIFY(!everyTextShown(*form).contains(second, Qt::CaseInsensitive));
    QVERIFY(!form->LabelJapa->text().contains(QStringLiteral("ヒント")));

    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    answerRight();
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(form->WordEdit->text(), QString());

    // The score line under its own tag, and the history under its own direction.
    QCOMPARE(
        readAll(dir->filePath(QStringLiteral("words.scr"))),
        *sjis::fromUnicode(QLocale::system().toString(QDate(2027, 3, 10), QLocale::ShortFormat) +
                           QStringLiteral("聞取 = 1/2\r\n")));
    const wordhistory::History history =
        wordhistory::parse(readAll(dir->filePath(QStringLiteral("words.hst"))));
    QCOMPARE(history.records().size(), std::size_t(2));
    const wordhistory::Record* missed =
        history.find(first, first == "apple" ? QStringLiteral("りんご") : QStringLiteral("なし"),
                     Direction::listening);
    QVERIFY(missed);
    QCOMPARE(missed->box, 1);
    QVERIFY(readAll(dir->filePath(QStringLiteral("words.hst"))).contains("\t聞取\t"));
    QVERIFY(!history.find(first, missed->japanese, Direction::japaneseToEnglish));
}

void tst_ListeningDrill::retryAndPerfectMarkAsInTheOtherDrills()
{
    const QString list = writeList({{"apple", "りんご"}, {"pear", "なし"}});
    // Started by the mouse this time, through the control in the status bar.
    modals->then(listChosen(list));
    QTest::mouseClick(form->bt_Kikitori, Qt::LeftButton);
    QCOMPARE(probe->quizMode(), 2);
    answer(QStringLiteral("wrong"));
    answerRight();
    QString retryQuestion;
    modals->then([&](QWidget* w) {
        retryQuestion = qobject_cast<QMessageBox*>(w)->text();
        QTest::keyClick(w, Qt::Key_Return);
    });
    answerRight();
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(1/1)"));
    QCOMPARE(retryQuestion, QStringLiteral("間違えた問題に再度チャレンジしますか？"));
    // The retry's question is said, not shown; the retry writes no score line.
    QCOMPARE(probe->retrying(), 1);
    QCOMPARE(speaker.said.last(), probe->prompt(1));
    QVERIFY(!everyTextShown(*form).contains(probe->prompt(1), Qt::CaseInsensitive));
    const QByteArray scoreAfterDrill = readAll(dir->filePath(QStringLiteral("words.scr")));
    answerRight();
    QCOMPARE(form->WordEdit->text(), QStringLiteral("全問終了"));
    QCOMPARE(form->LabelCount->text(), QStringLiteral("(ミスタイプ数 = 0)"));
    QCOMPARE(readAll(dir->filePath(QStringLiteral("words.scr"))), scoreAfterDrill);
    QVERIFY(scoreAfterDrill.endsWith(*sjis::fromUnicode(QStringLiteral("聞取 = 1/2\r\n"))));

    // A drill without a miss ends with the perfect mark and its verdict.
    startByKey(list);
    answerRight();
    answerRight();
    QCOMPARE(form->LabelMes->text(), QStringLiteral("全問正解です。やったね！新しい問題へGo! "));
    QVERIFY(readAll(dir->filePath(QStringLiteral("words.scr")))
                .endsWith(*sjis::fromUnicode(QStringLiteral("聞取 = 0/2  ◎\r\n"))));
}

void tst_ListeningDrill::reviewAsksOnlyForItsOwnDirection()
{
    const QString list = writeList({{"apple", "りんご"}, {"pear", "なし"}, {"grape", "ぶどう"}});
    startByKey(list);
    // The retry question is declined.
    modals->then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    for (int k = 1; k <= 3; ++k) {
        if (probe->expectedText() == QLatin1String("apple"))
            answer(QStringLiteral("wrong"));
        answerRight();
    }
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));

    // The next day only apple is due by ear: the review question counts it alone.
    wallclock::fixToday(QDate(2027, 3, 11));
    QString review;
    startByKey(list, [&](QWidget* w) {
        review = qobject_cast<QMessageBox*>(w)->text();
        QTest::keyClick(w, Qt::Key_Return);
    });
    QCOMPARE(review,
             QStringLiteral("復習の時期が来た単語は 3 組中 1 組です。この 1 組だけ出題しますか？"));
    QCOMPARE(probe->wordCount(), 1);
    QCOMPARE(speaker.said.last(), QStringLiteral("apple"));
    QCOMPARE(probe->quizMode(), 2);
}

void tst_ListeningDrill::doesNotStartWhereNothingIsHeard_data()
{
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<QString>("unheard");
    QTest::addColumn<QString>("told");
    QTest::addRow("speech switched off")
        << true << QString()
        << QStringLiteral("英語の読み上げがオフになっています（Alt+V でオンにできます）");
    QTest::addRow("no sound server")
        << false << QStringLiteral("英語の読み上げは使えません（音声の出力がありません）")
        << QStringLiteral("英語の読み上げは使えません（音声の出力がありません）");
}

void tst_ListeningDrill::doesNotStartWhereNothingIsHeard()
{
    QFETCH(bool, switchedOff);
    QFETCH(QString, unheard);
    QFETCH(QString, told);
    // A 英→和 drill in progress, which a refused start leaves as it was.
    const QString list = writeList({{"apple", "りんご"}, {"pear", "なし"}});
    modals->then(listChosen(list));
    QTest::mouseClick(form->bt_Eiwa, Qt::LeftButton);
    answerRight();
    const QString prompt = form->LabelJapa->text();
    if (switchedOff)
        form->StatusBar1->findChild<QToolButton*>(QStringLiteral("SpeechSwitch"))->click();
    speaker.unheard = unheard;

    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    modals->then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return ModalAnswerer::reject(w);
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    QTest::mouseClick(form->bt_Kikitori, Qt::LeftButton);
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    QCOMPARE(text, QStringLiteral("聞き取りの問題を始められません。\n") + told);
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(probe->quizMode(), 0);
    QCOMPARE(probe->currentIndex(), 2);
    QCOMPARE(form->LabelJapa->text(), prompt);

    // The control names itself and its key in the status bar while the pointer rests on it.
    QTest::mouseMove(form.get(),
                     form->bt_Kikitori->mapTo(form.get(), form->bt_Kikitori->rect().center()));
    QTRY_VERIFY(form->StatusBar1->currentMessage().contains(QStringLiteral("聞き取り")));
    QVERIFY(form->StatusBar1->currentMessage().contains(QStringLiteral("Alt+L")));
}

void tst_ListeningDrill::noSoundServerStopsItWithTheRealEngine()
{
    // The tests' sound server is not there: the engine itself says so, before any list.
    qputenv("PULSE_SERVER", "unix:/nonexistent/lexiwren-test");
    speech::replaceSpeaker(nullptr);
    QString text;
    modals->then([&](QWidget* w) {
        text = qobject_cast<QMessageBox*>(w) ? qobject_cast<QMessageBox*>(w)->text() : QString();
        ModalAnswerer::reject(w);
    });
    QTest::mouseClick(form->bt_Kikitori, Qt::LeftButton);
    QCOMPARE(modals->seen, QStringList{"QMessageBox"});
    QVERIFY2(text.startsWith(QStringLiteral("聞き取りの問題を始められません。\n英語の読み上げは"
                                            "使えません（")),
             qPrintable(text));
    QCOMPARE(probe->wordCount(), 0);
}

QTEST_MAIN(tst_ListeningDrill)
#include "tst_ListeningDrill.moc"
