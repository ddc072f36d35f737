// The starter lists as a new learner meets them: the open dialogs show them in their sidebar and
// the first dialog opens among them; drilled from a folder nobody may write (a read-only mount,
// which stops root too), a list keeps its score line and history under the user's data folder,
// apart from every other list of its name.
#include "DrillWindow.h"

#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "dialogs/StarterLists.h"
#include "editor/Editer.h"
#include "record/RecordHome.h"
#include "record/WallClock.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using testfiles::readAll;
using testfiles::writeAll;

// Set by main before Qt starts a thread: whether this process has mounts of its own to change.
bool privateMounts = false;

// A mount namespace of the test's own, so its read-only mounts vanish with it whatever happens.
// Root needs only the namespace; anyone else maps himself to root in a user namespace first.
bool enterPrivateMountNamespace()
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto write = [](const char* file, const QByteArray& text) {
            QFile f(QString::fromLatin1(file));
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        if (!write("/proc/self/setgroups", "deny") ||
            !write("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !write("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

QStringList starterFiles()
{
    return QDir(starterlists::folder())
        .entryList({QStringLiteral("[0-9][0-9]_*.txt")}, QDir::Files, QDir::Name);
}

// A learner who has never chosen a list, whatever an earlier run of this test chose.
void forgetListsChosen()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lexiwren"),
                       QStringLiteral("lexiwren"));
    settings.remove(QStringLiteral("wordlists/chosen"));
}

} // namespace

class tst_StarterListHome : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstDialogOpensAmongStarterListsShownInItsSidebar();
    void recordPlaceFollowsWhetherTheFolderTakesAFile_data();
    void recordPlaceFollowsWhetherTheFolderTakesAFile();
    void starterListFromReadOnlyFolderKeepsItsRecordInTheDataFolder();

private:
    // Lays `from` over a new folder of the scratch folder, read-only for everyone, root included.
    QString readOnlyView(const QString& from, const QString& name);
    void startDrill(PictureButton* button, const QString& path,
                    const QList<ModalAnswerer::Action>& after = {});
    void answerAll();
    QString mirrorOf(const QString& path) const
    {
        return recordhome::recordsFolder() + QFileInfo(path).canonicalFilePath();
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ModalAnswerer> modals;
    std::unique_ptr<TFormStart> form;
    std::unique_ptr<QuizProbe> probe;
    QStringList mountPoints;
};

void tst_StarterListHome::initTestCase()
{
    QVERIFY2(!starterlists::folder().isEmpty(), "a test run from the build tree finds starter/");
    QVERIFY(!starterFiles().isEmpty());
}

void tst_StarterListHome::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The learner's data folder, this test's alone.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("data"))));
    forgetListsChosen();
    wallclock::fixToday(QDate(2027, 4, 1));
    modals = std::make_unique<ModalAnswerer>();
    form = std::make_unique<TFormStart>();
    probe = std::make_unique<QuizProbe>(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void tst_StarterListHome::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != form.get())
            QVERIFY2(!w->isVisible(), w->metaObject()->className());
    }
    probe.reset();
    form.reset();
    modals.reset();
    for (const QString& point : std::as_const(mountPoints))
        umount(QFile::encodeName(point).constData());
    mountPoints.clear();
    dir.reset();
}

QString tst_StarterListHome::readOnlyView(const QString& from, const QString& name)
{
    const QString point = dir->filePath(name);
    if (!QDir().mkpath(point))
        return {};
    const QByteArray target = QFile::encodeName(point);
    if (mount(QFile::encodeName(from).constData(), target.constData(), nullptr, MS_BIND, nullptr) !=
        0)
        return {};
    mountPoints << point;
    if (mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return {};
    return point;
}

void tst_StarterListHome::startDrill(PictureButton* button, const QString& path,
                                     const QList<ModalAnswerer::Action>& after)
{
    modals->then(listChosen(path));
    for (const ModalAnswerer::Action& action : after)
        modals->then(action);
    QTest::mouseClick(button, Qt::LeftButton);
}

void tst_StarterListHome::answerAll()
{
    while (probe->currentIndex() <= probe->wordCount()) {
        typeInto(form->WordEdit, probe->expectedText());
        QTest::keyClick(form->WordEdit, Qt::Key_Return);
    }
}

void tst_StarterListHome::firstDialogOpensAmongStarterListsShownInItsSidebar()
{
    const QString starters = QFileInfo(starterlists::folder()).canonicalFilePath();
    const QString firstList = starters + QLatin1Char('/') + starterFiles().constFirst();
    QString startedIn;
    QStringList places;
    bool starterPlace = false;
    modals->then([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || !QTest::qWaitForWindowActive(dialog))
            return ModalAnswerer::reject(w);
        startedIn = dialog->directory().canonicalPath();
        auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        for (int row = 0; sidebar && row < sidebar->model()->rowCount(); ++row) {
            const QModelIndex place = sidebar->model()->index(row, 0);
            places << place.data().toString();
            // The entry leads to the starter lists: chosen, it shows them.
            if (place.data().toString() == QStringLiteral("単語リスト例")) {
                sidebar->setCurrentIndex(place);
                starterPlace = dialog->directory().canonicalPath() == starters;
            }
        }
        // Chosen by its name, in the folder the dialog shows.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setFocus();
        edit->selectAll();
        typeInto(edit, QFileInfo(firstList).fileName());
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(form->bt_Waei, Qt::LeftButton);
    QCOMPARE(modals->seen, QStringList{"QFileDialog"});
    QCOMPARE(startedIn, starters);
    QVERIFY2(places.count(QStringLiteral("単語リスト例")) == 1, qPrintable(places.join(", ")));
    QVERIFY(starterPlace);
    // The list drills, in the words of its own file.
    QCOMPARE(probe->wordFileName(), firstList);
    QVERIFY(probe->wordCount() > 0);
    QCOMPARE(form->LabelJapa->text(), probe->prompt(1));

    // Once a list has been chosen, a new run's first dialog opens where the program started, and
    // the starter lists are still a click away.
    form.reset();
    QTest::qWait(0);
    // Qt saved the sidebar for every Qt program of the user; the starter place is not in it.
    const QSettings qtSettings(QSettings::UserScope, QStringLiteral("QtProject"));
    QVERIFY2(!qtSettings.value(QStringLiteral("FileDialog/shortcuts"))
                  .toStringList()
                  .join(QLatin1Char(' '))
                  .contains(QUrl::fromLocalFile(starters).toString()),
             "the starter lists' place is left in Qt's shared settings");
    form = std::make_unique<TFormStart>();
    probe = std::make_unique<QuizProbe>(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    places.clear();
    modals->then([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog)
            return ModalAnswerer::reject(w);
        startedIn = dialog->directory().canonicalPath();
        auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        for (int row = 0; sidebar && row < sidebar->model()->rowCount(); ++row)
            places << sidebar->model()->index(row, 0).data().toString();
        dialog->reject();
    });
    QTest::mouseClick(form->bt_Eiwa, Qt::LeftButton);
    QCOMPARE(startedIn, QDir::current().canonicalPath());
    QVERIFY2(places.count(QStringLiteral("単語リスト例")) == 1, qPrintable(places.join(", ")));
}

void tst_StarterListHome::recordPlaceFollowsWhetherTheFolderTakesAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("writable folder") << "writable";
    // Root writes here whatever the mode says; anyone else does not.
    QTest::addRow("folder without write permission") << "mode 0555";
    QTest::addRow("read-only mount") << "read-only";
    // Writing there fails with its own reason, as it always did.
    QTest::addRow("missing folder") << "missing";
}

void tst_StarterListHome::recordPlaceFollowsWhetherTheFolderTakesAFile()
{
    QFETCH(QString, kind);
    QString folder = dir->filePath(QStringLiteral("lists"));
    QVERIFY(QDir().mkpath(folder));
    if (kind == QLatin1String("mode 0555")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    } else if (kind == QLatin1String("read-only")) {
        if (!privateMounts)
            QSKIP("no mount namespace of the test's own");
        folder = readOnlyView(folder, QStringLiteral("view"));
        QVERIFY(!folder.isEmpty());
    } else if (kind == QLatin1String("missing")) {
        folder = dir->filePath(QStringLiteral("gone/lists"));
    }
    const QString beside = folder + QStringLiteral("/words.scr");
    // What the folder really does when asked for a file.
    const bool takesAFile = [&] {
        const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/probe")).constData(),
                              O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return errno == ENOENT;
        ::close(fd);
        QFile::remove(folder + QStringLiteral("/probe"));
        return true;
    }();
    const QString place = recordhome::placeOf(beside);
    QCOMPARE(place, takesAFile ? beside : mirrorOf(folder) + QStringLiteral("/words.scr"));
    QCOMPARE(recordhome::makeRoomFor(place), true);
    QCOMPARE(QFileInfo(place).absoluteDir().exists(), kind != QLatin1String("missing"));
    QFile::setPermissions(dir->filePath(QStringLiteral("lists")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_StarterListHome::starterListFromReadOnlyFolderKeepsItsRecordInTheDataFolder()
{
    if (!privateMounts)
        QSKIP("no mount namespace of the test's own");
    const QString name = starterFiles().constFirst();
    const QString shelf = readOnlyView(starterlists::folder(), QStringLiteral("shelf"));
    QVERIFY(!shelf.isEmpty());
    const QString list = shelf + QLatin1Char('/') + name;
    const QString baseName = QFileInfo(name).completeBaseName();
    const QString home = mirrorOf(shelf);
    const QString score = home + QLatin1Char('/') + baseName + QStringLiteral(".scr");
    const QString history = home + QLatin1Char('/') + baseName + QStringLiteral(".hst");

    // Every status message, whatever speech or a hint shows after it.
    QSignalSpy status(form->StatusBar1, &QStatusBar::messageChanged);
    const auto toldWhereKept = [&] {
        for (const QList<QVariant>& message : std::as_const(status))
            if (message.value(0).toString().contains(home))
                return true;
        return false;
    };

    // One miss on the first question, then every answer right; no retry.
    startDrill(form->bt_Waei, list);
    QCOMPARE(probe->wordFileName(), list);
    const int count = probe->wordCount();
    QVERIFY(count > 1);
    const QString missedEnglish = probe->expectedText();
    typeInto(form->WordEdit, QStringLiteral("zzz"));
    QTest::keyClick(form->WordEdit, Qt::Key_Return);
    modals->then(ModalAnswerer::reject); // the retry question: no
    answerAll();
    QCOMPARE(modals->seen, (QStringList{"QFileDialog", "QMessageBox"}));
    modals->seen.clear();
    QCOMPARE(QString::fromUtf8(readAll(score)),
             QStringLiteral("2027/04/01和英 = 1/%1\n").arg(count));
    QCOMPARE(QString::fromUtf8(readAll(history)).count(QLatin1Char('\n')), count + 1);
    QVERIFY(QString::fromUtf8(readAll(history)).contains(missedEnglish + QLatin1Char('\t')));
    QVERIFY(toldWhereKept());
    QVERIFY(!QFileInfo::exists(shelf + QLatin1Char('/') + baseName + QStringLiteral(".scr")));

    // The editor's score view finds the records there, as a place of its dialog's sidebar.
    {
        TFormEdit editor;
        QStringList places;
        modals->then([&](QWidget* w) {
            auto* sidebar = w->findChild<QListView*>(QStringLiteral("sidebar"));
            for (int row = 0; sidebar && row < sidebar->model()->rowCount(); ++row) {
                const QModelIndex place = sidebar->model()->index(row, 0);
                if (place.data().toString() == QStringLiteral("成績と学習記録")) {
                    sidebar->setCurrentIndex(place);
                    places << static_cast<QFileDialog*>(w)->directory().canonicalPath();
                }
            }
            ModalAnswerer::reject(w);
        });
        editor.OpenDialog2->exec();
        QCOMPARE(places, QStringList{QDir(recordhome::recordsFolder()).canonicalPath()});
    }

    // A list of the same name on another read-only shelf keeps a record of its own.
    const QString otherSource = dir->filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(otherSource));
    writeAll(otherSource + QLatin1Char('/') + name, "cat\n猫\n");
    const QString otherShelf = readOnlyView(otherSource, QStringLiteral("other shelf"));
    QVERIFY(!otherShelf.isEmpty());
    startDrill(form->bt_Eiwa, otherShelf + QLatin1Char('/') + name);
    answerAll();
    QCOMPARE(QString::fromUtf8(readAll(mirrorOf(otherShelf) + QLatin1Char('/') + baseName +
                                       QStringLiteral(".scr"))),
             QStringLiteral("2027/04/01英和 = 0/1  ◎\n"));
    QCOMPARE(QString::fromUtf8(readAll(score)).count(QLatin1Char('\n')), 1);

    // The next day the history is read from the data folder: only the missed pair is due.
    wallclock::fixToday(QDate(2027, 4, 2));
    QString question;
    const ModalAnswerer::Action takeReview = [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return ModalAnswerer::reject(w);
        question = box->text();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::YesRole)
                b->click();
    };
    status.clear();
    startDrill(form->bt_Waei, list, {takeReview});
    QCOMPARE(question, QStringLiteral("復習の時期が来た単語は %1 組中 1 組です。"
                                      "この 1 組だけ出題しますか？")
                           .arg(count));
    QCOMPARE(probe->wordCount(), 1);
    QCOMPARE(probe->expectedText(), missedEnglish);
    answerAll();
    QCOMPARE(QString::fromUtf8(readAll(score)),
             QStringLiteral("2027/04/01和英 = 1/%1\n2027/04/02和英 = 0/1  ◎\n").arg(count));
    // Where the record is kept was said once in this run.
    QVERIFY(!toldWhereKept());
}

int main(int argc, char* argv[])
{
    // Before QApplication: a process that runs threads can no longer enter a user namespace.
    privateMounts = enterPrivateMountNamespace();
    QApplication application(argc, argv);
    tst_StarterListHome test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StarterListHome.moc"
