// The common dialogs of the two windows are built when they are first used, not at start-up. What
// the user finds in one, at its first showing and between showings, is what a dialog built at
// start-up held.
#include "EditerTestSupport.h"

#include "app/Mein.h"
#include "app/PictureButton.h"
#include "app/StartUp.h"
#include "editor/Size.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QPrintDialog>
#include <QSettings>
#include <QTemporaryDir>

using namespace editortest;

class TestDialogsOnFirstUse : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUpBuildsTheWindowsButNoDialog();
    void startUpLoadsNoLibraryOfALaterUse_data();
    void startUpLoadsNoLibraryOfALaterUse();
    void fileDialogStartsInTheStartFolderWhereverAnotherWent_data();
    void fileDialogStartsInTheStartFolderWhereverAnotherWent();
    void fileDialogKeepsFolderFilterAndNameBetweenUses_data();
    void fileDialogKeepsFolderFilterAndNameBetweenUses();
    void saveDialogTakesTheOpenFilterAtEveryShowing();
    void colourDialogComesUpWithNoCustomColours();

private:
    QString folder(const char* name) const
    {
        return QDir(dir->filePath(QLatin1String(name))).canonicalPath();
    }
    // Runs the command that brings up a file dialog: a direction button of the main window, or an
    // item of the editor's File menu or bar (by its name) during a showing of the editor. With
    // times 2 the command runs twice in the one showing.
    void run(const QString& command, int times = 1);

    std::unique_ptr<QTemporaryDir> dir;
    QString folderBefore;
};

void TestDialogsOnFirstUse::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("start")));
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("elsewhere")));
    // The program's start folder is where every file dialog first looks, once the learner has
    // chosen a list (before that, the word list dialogs open among the starter lists:
    // tst_StarterLists).
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lexiwren"),
              QStringLiteral("lexiwren"))
        .setValue(QStringLiteral("wordlists/chosen"), true);
    folderBefore = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder("start")));
    createWindows();
    FormStart->show();
    QVERIFY(QTest::qWaitForWindowActive(FormStart));
}

void TestDialogsOnFirstUse::cleanup()
{
    stopLiveWatches();
    destroyWindows();
    QDir::setCurrent(folderBefore);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " left open"));
}

void TestDialogsOnFirstUse::run(const QString& command, int times)
{
    if (command == QLatin1String("bt_Eiwa")) {
        for (int i = 0; i < times; ++i)
            FormStart->bt_Eiwa->click();
        return;
    }
    QTimer::singleShot(0, FormEdit, [command, times] {
        for (int i = 0; i < times; ++i)
            FormEdit->findChild<QAction*>(command)->trigger();
        FormEdit->close();
    });
    FormEdit->showModal();
}

void TestDialogsOnFirstUse::startUpBuildsTheWindowsButNoDialog()
{
    QVERIFY(FormEdit && OKBottomDlg);
    QVERIFY(!FormEdit->isVisible());
    QVERIFY(!OKBottomDlg->isVisible());
    for (QWidget* widget : QApplication::allWidgets()) {
        const bool commonDialog =
            qobject_cast<QFileDialog*>(widget) || qobject_cast<QFontDialog*>(widget) ||
            qobject_cast<QColorDialog*>(widget) || qobject_cast<QPrintDialog*>(widget);
        QVERIFY2(!commonDialog, qPrintable(widget->objectName() + " built at start-up"));
    }
}

// The sound library and GIO wait for the first beep, the print system for the first print.
void TestDialogsOnFirstUse::startUpLoadsNoLibraryOfALaterUse_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("sound") << QStringLiteral("/libcanberra.so");
    QTest::newRow("desktop settings") << QStringLiteral("/libgio-2.0.so");
    QTest::newRow("print system") << QStringLiteral("/libcups.so");
}

void TestDialogsOnFirstUse::startUpLoadsNoLibraryOfALaterUse()
{
    QFETCH(QString, library);
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    QVERIFY(mapped.contains(QLatin1String("/libQt6Widgets.so")));
    QVERIFY2(!mapped.contains(library), qPrintable(library + " loaded at start-up"));
}

void TestDialogsOnFirstUse::fileDialogStartsInTheStartFolderWhereverAnotherWent_data()
{
    QTest::addColumn<QString>("goesElsewhere");
    QTest::addColumn<QString>("command");
    QTest::addRow("main window's open") << "OpenMenu"
                                        << "bt_Eiwa";
    QTest::addRow("editor's open") << "bt_Eiwa"
                                   << "OpenMenu";
    QTest::addRow("score view") << "OpenMenu"
                                << "N2";
    QTest::addRow("save as") << "N2"
                             << "NewSave";
}

void TestDialogsOnFirstUse::fileDialogStartsInTheStartFolderWhereverAnotherWent()
{
    QFETCH(QString, goesElsewhere);
    QFETCH(QString, command);
    QString wentTo;
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        // What the dialog does when the user enters a folder.
        dialog->setDirectory(folder("elsewhere"));
        wentTo = dialog->directory().canonicalPath();
        cancelDialog(dialog);
    });
    run(goesElsewhere);

    QString startedIn;
    answerModal<QFileDialog>([&](QFileDialog* dialog) {
        startedIn = dialog->directory().canonicalPath();
        cancelDialog(dialog);
    });
    run(command);

    QCOMPARE(wentTo, folder("elsewhere"));
    QCOMPARE(startedIn, folder("start"));
}

void TestDialogsOnFirstUse::fileDialogKeepsFolderFilterAndNameBetweenUses_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("nameKept");
    QTest::addRow("main window's open") << "bt_Eiwa"
                                        << "kept.txt";
    QTest::addRow("editor's open") << "OpenMenu"
                                   << "kept.txt";
    QTest::addRow("score view") << "N2"
                                << "kept.txt";
    // With no save path the save command empties the name box itself.
    QTest::addRow("save as") << "NewSave"
                             << "";
}

void TestDialogsOnFirstUse::fileDialogKeepsFolderFilterAndNameBetweenUses()
{
    QFETCH(QString, command);
    QFETCH(QString, nameKept);
    struct Seen
    {
        QString folder;
        int filter;
        QString name;
    };
    QList<Seen> seen;
    const std::function<void(QFileDialog*)> answer = [&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        seen.append({dialog->directory().canonicalPath(), types->currentIndex(), name->text()});
        if (seen.size() == 1) {
            dialog->setDirectory(folder("elsewhere"));
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            name->setFocus();
            QTest::keyClicks(name, "kept.txt");
        }
        cancelDialog(dialog);
        if (seen.size() == 1)
            answerModal<QFileDialog>(answer);
    };
    answerModal<QFileDialog>(answer);
    run(command, 2);

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].folder, folder("start"));
    QCOMPARE(seen[0].filter, 0);
    QCOMPARE(seen[0].name, QString());
    QCOMPARE(seen[1].folder, folder("elsewhere"));
    QCOMPARE(seen[1].filter, 1);
    QCOMPARE(seen[1].name, nameKept);
}

void TestDialogsOnFirstUse::saveDialogTakesTheOpenFilterAtEveryShowing()
{
    QStringList offered;
    QList<int> current;
    const auto answer = [&](bool pickAnother) {
        answerModal<QFileDialog>([&, pickAnother](QFileDialog* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            offered = dialog->nameFilters();
            current << types->currentIndex();
            if (pickAnother) {
                types->setFocus();
                QTest::keyClick(types, Qt::Key_Down);
            }
            cancelDialog(dialog);
        });
    };
    QTimer::singleShot(0, FormEdit, [&] {
        answer(true);
        FormEdit->NewSave->trigger();
        answer(false);
        FormEdit->NewSave->trigger();
        FormEdit->close();
    });
    FormEdit->showModal();
    QTimer::singleShot(0, FormEdit, [&] {
        answer(false);
        FormEdit->NewSave->trigger();
        FormEdit->close();
    });
    FormEdit->showModal();

    QCOMPARE(offered, FormEdit->OpenDialog1->nameFilters());
    // Kept within a showing; the next showing gives the first of the open dialog's filters again.
    QCOMPARE(current, QList<int>({0, 1, 0}));
}

void TestDialogsOnFirstUse::colourDialogComesUpWithNoCustomColours()
{
    // What Qt remembered from an earlier run, or another program, before the windows were made.
    destroyWindows();
    QColorDialog::setCustomColor(0, QColor(Qt::red));
    createWindows();

    QList<QColor> custom;
    answerModal<QColorDialog>([&](QColorDialog* dialog) {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            custom << QColorDialog::customColor(i);
        cancelDialog(dialog);
    });
    QTimer::singleShot(0, FormEdit, [] {
        FormEdit->N1->trigger();
        FormEdit->close();
    });
    FormEdit->showModal();

    QCOMPARE(custom, QList<QColor>(QColorDialog::customCount(), QColor(Qt::white)));
}

QTEST_MAIN(TestDialogsOnFirstUse)
#include "tst_DialogsOnFirstUse.moc"
