// What the drill and the editor say aloud, heard through a speaker that records what it is
// asked to say: each direction, a retry drill, the repeat key, the switch and its setting.
#include "QuizProbe.h"
#include "app/DrillSpeech.h"
#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "app/StartUp.h"
#include "devices/Beep.h"
#include "devices/Speech.h"
#include "editor/Editer.h"
#include "text/SjisText.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "AnkiDeckMaker.h"

namespace {

class RecordingSpeaker : public speech::Speaker
{
public:
    void say(const QString& english) override { events << "say " + english; }
    void stop() override { events << QStringLiteral("stop"); }
    void play(const QByteArray& recording, const QString& english) override
    {
        events << "play " + english + " (" + QString::fromLatin1(recording) + ")";
    }

    QStringList said() const
    {
        QStringList texts;
        for (const QString& e : events)
            if (e.startsWith(QLatin1String("say ")))
                texts << e.mid(4);
        return texts;
    }

    QStringList events;
};

// Runs `answer` on the next modal window of the given class once it is up. The poll goes with
// the test's window, so one whose dialog never came cannot answer a later test's.
template <class Dialog> void whenModal(std::function<void(Dialog*)> answer)
{
    auto* poll = new QTimer(FormStart);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isActiveWindow()) {
            poll->deleteLater();
            poll->stop();
            answer(dialog);
        }
    });
    poll->start(10);
}

QString settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lexiwren"),
                     QStringLiteral("lexiwren"))
        .fileName();
}

} // namespace

class tst_DrillSpeech : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void init();
    void cleanup();

    void englishPromptsAreSaidRetryDrillIncluded();
    void japaneseToEnglishSaysTheModelAnswerAfterTheBeep();
    void repeatKeyWaitsForTheInputMethod();
    void switchedOffSaysNothingAndIsRemembered();
    void editorSaysSelectionOrLineAndItsOpeningStopsSpeech();
    void englishPart_data();
    void englishPart();
    // Last: it loads the engine, for the whole run.
    void noSoundServerIsToldInTheStatusBar();
    void deckRecordingIsPlayedInPlaceOfTheVoice();

private:
    void startDrill(PictureButton* button, const QList<QPair<const char*, const char*>>& pairs);
    // Opens the file through the direction button and the open dialog, as the user picks it.
    void openList(PictureButton* button, const QString& path);
    void answer(const QString& text);
    void answerRight() { answer(probe->expectedText()); }
    void pressF5() { QTest::keyClick(FormStart->WordEdit, Qt::Key_F5); }
    QToolButton* speechSwitch() const
    {
        return FormStart->StatusBar1->findChild<QToolButton*>(QStringLiteral("SpeechSwitch"));
    }

    RecordingSpeaker speaker;
    std::unique_ptr<QuizProbe> probe;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_DrillSpeech::init()
{
    QFile::remove(settingsFile());
    speaker.events.clear();
    speech::replaceSpeaker(&speaker);
    dir = std::make_unique<QTemporaryDir>();
    createWindows();
    probe = std::make_unique<QuizProbe>(*FormStart);
    FormStart->show();
    QVERIFY(QTest::qWaitForWindowActive(FormStart));
}

void tst_DrillSpeech::cleanup()
{
    probe.reset();
    destroyWindows();
    speech::replaceSpeaker(nullptr);
}

void tst_DrillSpeech::startDrill(PictureButton* button,
                                 const QList<QPair<const char*, const char*>>& pairs)
{
    QByteArray bytes;
    for (const auto& [english, japanese] : pairs)
        bytes += sjis::fromUtf8Literal(english) + "\r\n" + sjis::fromUtf8Literal(japanese) + "\r\n";
    const QString path = dir->filePath(QStringLiteral("words.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    openList(button, path);
}

void tst_DrillSpeech::openList(PictureButton* button, const QString& path)
{
    whenModal<QFileDialog>([path](QFileDialog* dialog) {
        // The list's folder first, then its name typed, as the user picks it.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QFileInfo(path).fileName());
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(FormStart->windowTitle(), path);
}

void tst_DrillSpeech::answer(const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(FormStart->WordEdit, &commit);
    QTest::keyClick(FormStart->WordEdit, Qt::Key_Return);
}

void tst_DrillSpeech::englishPromptsAreSaidRetryDrillIncluded()
{
    startDrill(FormStart->bt_Eiwa, {{"apple", "りんご"}, {"pear", "なし"}, {"grape", "ぶどう"}});
    QCOMPARE(speaker.said(), QStringList{probe->prompt(1)});

    // A miss shows the Japanese model answer, which is never said; the prompt stays unsaid
    // until asked for again.
    const int beeps = beepCount();
    answer(QStringLiteral("ちがう"));
    QCOMPARE(beepCount(), beeps + 1);
    QCOMPARE(speaker.said(), QStringList{probe->prompt(1)});
    pressF5();
    QCOMPARE(speaker.said(), QStringList(2, probe->prompt(1)));
    QCOMPARE(FormStart->WordEdit->text(), QString());

    answerRight();
    answerRight();
    QCOMPARE(speaker.said(),
             (QStringList{probe->prompt(1), probe->prompt(1), probe->prompt(2), probe->prompt(3)}));

    // The retry drill's question is said as it appears.
    speaker.events.clear();
    const QString missed = probe->prompt(1);
    whenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    answerRight();
    QCOMPARE(probe->retrying(), 1);
    QCOMPARE(probe->prompt(1), missed);
    QCOMPARE(speaker.said(), QStringList{missed});
}

void tst_DrillSpeech::japaneseToEnglishSaysTheModelAnswerAfterTheBeep()
{
    startDrill(FormStart->bt_Waei, {{"apple", "りんご"}, {"pear", "なし"}});
    QCOMPARE(speaker.said(), QStringList());
    // Nothing English on screen: the repeat key says nothing.
    pressF5();
    QCOMPARE(speaker.said(), QStringList());

    const QString english = probe->expectedText();
    const int beeps = beepCount();
    answer(QStringLiteral("wrong"));
    QCOMPARE(beepCount(), beeps + 1);
    // The bell is heard first: the word follows it.
    QCOMPARE(speaker.said(), QStringList());
    QTRY_COMPARE(speaker.said(), QStringList{english});
    pressF5();
    QCOMPARE(speaker.said(), QStringList(2, english));

    // A right answer says nothing, and the next Japanese prompt has no English to repeat.
    answerRight();
    pressF5();
    QCOMPARE(speaker.said(), QStringList(2, english));

    // A new drill leaves the old one: what is being said stops.
    speaker.events.clear();
    startDrill(FormStart->bt_Waei, {{"apple", "りんご"}});
    QCOMPARE(speaker.events, QStringList{"stop"});
}

void tst_DrillSpeech::repeatKeyWaitsForTheInputMethod()
{
    startDrill(FormStart->bt_Eiwa, {{"apple", "りんご"}});
    speaker.events.clear();
    QInputMethodEvent composing(QStringLiteral("りん"), {});
    QApplication::sendEvent(FormStart->WordEdit, &composing);
    pressF5();
    QCOMPARE(speaker.said(), QStringList());
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("りん"));
    QApplication::sendEvent(FormStart->WordEdit, &committed);
    pressF5();
    QCOMPARE(speaker.said(), QStringList{"apple"});
    QCOMPARE(FormStart->WordEdit->text(), QStringLiteral("りん"));
    // The key is shown where the learner looks for it.
    QVERIFY(speechSwitch()->property("hint").toString().contains(QLatin1String("F5")));
}

void tst_DrillSpeech::switchedOffSaysNothingAndIsRemembered()
{
    QToolButton* toggle = speechSwitch();
    QVERIFY(toggle);
    QVERIFY(toggle->isChecked());
    QCOMPARE(toggle->accessibleName(), QStringLiteral("英語の読み上げ"));
    QCOMPARE(toggle->accessibleDescription(), QStringLiteral("オン"));
    QCOMPARE(toggle->focusPolicy(), Qt::NoFocus);
    // A drill with speech on as it always was writes no setting of speech (choosing the list
    // is remembered, and nothing else).
    const auto speechSetting = [] {
        return QSettings(settingsFile(), QSettings::IniFormat).childGroups().contains(u"speech");
    };
    startDrill(FormStart->bt_Eiwa, {{"apple", "りんご"}, {"pear", "なし"}});
    QVERIFY(!speechSetting());

    // Switched off from the answer box by its key, in the middle of a word: it stops at once.
    speaker.events.clear();
    // The window's keys work once the closed dialog has handed it back the focus.
    QApplication::setActiveWindow(FormStart);
    QVERIFY(QTest::qWaitForWindowActive(FormStart));
    QTest::keyClick(FormStart->WordEdit, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(!toggle->isChecked());
    QCOMPARE(toggle->accessibleDescription(), QStringLiteral("オフ"));
    QCOMPARE(speaker.events, QStringList{"stop"});
    QCOMPARE(FormStart->WordEdit->text(), QString());
    QVERIFY(speechSetting());

    answerRight();
    pressF5();
    startDrill(FormStart->bt_Waei, {{"apple", "りんご"}});
    answer(QStringLiteral("wrong"));
    pressF5();
    QCOMPARE(speaker.said(), QStringList());

    // The next run starts switched off; switched on again with Shift held, it speaks.
    destroyWindows();
    createWindows();
    probe = std::make_unique<QuizProbe>(*FormStart);
    FormStart->show();
    QVERIFY(QTest::qWaitForWindowActive(FormStart));
    toggle = speechSwitch();
    QVERIFY(!toggle->isChecked());
    startDrill(FormStart->bt_Eiwa, {{"apple", "りんご"}});
    QCOMPARE(speaker.said(), QStringList());
    QApplication::setActiveWindow(FormStart);
    QVERIFY(QTest::qWaitForWindowActive(FormStart));
    QTest::keyClick(FormStart->WordEdit, Qt::Key_V, Qt::AltModifier | Qt::ShiftModifier);
    QTRY_VERIFY(toggle->isChecked());
    pressF5();
    QCOMPARE(speaker.said(), QStringList{"apple"});
    QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("speech/on").toBool(), true);
}

void tst_DrillSpeech::editorSaysSelectionOrLineAndItsOpeningStopsSpeech()
{
    startDrill(FormStart->bt_Eiwa, {{"apple", "りんご"}});
    speaker.events.clear();
    QStringList eventsWhileOpen;
    whenModal<TFormEdit>([&](TFormEdit* editor) {
        eventsWhileOpen = speaker.events;
        editor->Memo1->setPlainText(QStringLiteral("apple pie\nりんご\nbanana"));
        auto* command = editor->MainMenu1->findChild<QAction*>(QStringLiteral("SpeakMenu"));
        if (!command) {
            editor->close();
            return;
        }
        QTextCursor cursor = editor->Memo1->textCursor();
        cursor.setPosition(3);
        editor->Memo1->setTextCursor(cursor);
        command->trigger();
        // A Japanese line is not said; what was being said stops.
        cursor.movePosition(QTextCursor::Down);
        editor->Memo1->setTextCursor(cursor);
        command->trigger();
        cursor.setPosition(6);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor->Memo1->setTextCursor(cursor);
        command->trigger();
        editor->close();
    });
    QTest::mouseClick(FormStart->SpeedButton1, Qt::LeftButton);
    QCOMPARE(eventsWhileOpen, QStringList{"stop"});
    QCOMPARE(speaker.events, (QStringList{"stop", "say apple pie", "stop", "say pie banana"}));
    auto* command = FormEdit->MainMenu1->findChild<QAction*>(QStringLiteral("SpeakMenu"));
    QCOMPARE(command->text(), QStringLiteral("読上げ(&R)"));
    // A command of the bar itself, beside the score view and before the exit.
    const QList<QAction*> bar = FormEdit->MainMenu1->actions();
    QCOMPARE(bar.indexOf(command) + 1, bar.indexOf(FormEdit->Exit1));
}

void tst_DrillSpeech::englishPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::addRow("a word") << "apple"
                            << "apple";
    QTest::addRow("a phrase with punctuation") << "  look up (a word)  "
                                               << "look up (a word)";
    QTest::addRow("Japanese alone") << "りんご"
                                    << "";
    QTest::addRow("Japanese punctuation alone") << "ー・、。「」"
                                                << "";
    QTest::addRow("mixed") << "apple（りんご）"
                           << "apple( )";
    QTest::addRow("full-width letters") << "Ｔシャツ"
                                        << "T";
    QTest::addRow("accented Latin") << "café"
                                    << "café";
    QTest::addRow("a number") << "１０"
                              << "10";
    QTest::addRow("only punctuation") << "?!"
                                      << "";
    QTest::addRow("empty") << ""
                           << "";
}

void tst_DrillSpeech::englishPart()
{
    QFETCH(QString, text);
    QFETCH(QString, said);
    QCOMPARE(speech::englishPart(text), said);
}

void tst_DrillSpeech::noSoundServerIsToldInTheStatusBar()
{
    // The real engine, with a sound server that is not there: the drill goes on silently and
    // the status bar tells why.
    qputenv("PULSE_SERVER", "unix:/nonexistent/lexiwren-test");
    speech::replaceSpeaker(nullptr);
    QSignalSpy told(&speech::Notices::instance(), &speech::Notices::unavailable);
    startDrill(FormStart->bt_Eiwa, {{"apple", "りんご"}, {"pear", "なし"}});
    QVERIFY(told.wait(30000));
    QCOMPARE(told.size(), 1);
    const QString reason = told.at(0).at(0).toString();
    QVERIFY2(reason.startsWith(QStringLiteral("英語の読み上げは使えません（")), qPrintable(reason));
    QCOMPARE(FormStart->StatusBar1->currentMessage(), reason);
    answerRight();
    QCOMPARE(probe->currentIndex(), 2);
}

void tst_DrillSpeech::deckRecordingIsPlayedInPlaceOfTheVoice()
{
    // Both 英→和 prompts: one with its recording in the deck, one whose recording is missing.
    deckmaker::Deck deck;
    deck.notes = {{1, {QStringLiteral("apple[sound:apple.mp3]"), QStringLiteral("りんご")}},
                  {1, {QStringLiteral("pear[sound:lost.mp3]"), QStringLiteral("なし")}}};
    deck.media = {{QStringLiteral("apple.mp3"), QByteArray("ID3 apple")}};
    const QString path = dir->filePath(QStringLiteral("deck.apkg"));
    deckmaker::writePackage(deck, path);
    openList(FormStart->bt_Eiwa, path);

    auto heard = [](const QString& english) {
        return english == QLatin1String("apple") ? QStringLiteral("play apple (ID3 apple)")
                                                 : QStringLiteral("say ") + english;
    };
    const QString first = probe->prompt(1);
    QCOMPARE(speaker.events.last(), heard(first));
    pressF5();
    QCOMPARE(speaker.events.last(), heard(first));
    QCOMPARE(speaker.events.count(heard(first)), 2);
    answerRight();
    QCOMPARE(speaker.events.last(), heard(probe->prompt(2)));

    // Switched off, the recording is not played either.
    speechSwitch()->click();
    speaker.events.clear();
    pressF5();
    QVERIFY(!speaker.events.join(u' ').contains(QLatin1String("play")));
}

QTEST_MAIN(tst_DrillSpeech)
#include "tst_DrillSpeech.moc"
