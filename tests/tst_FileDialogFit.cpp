// The program's file dialogs show whole names: every listed file's name fits its column, every
// column fits the view, the sidebar's places fit the sidebar, and the dialog stays on the screen,
// at the first folder and at one chosen later.
#include "dialogs/FileDialogs.h"
#include "dialogs/WordListDialog.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace {

// Creates an empty file at the path, or aborts the whole run, because every later check needs that
// file listed in the dialog.
void touch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
}

// Whether every row's whole text fits its column in the dialog's list.
bool namesFit(QFileDialog* dialog)
{
    // The detail list is found by its object name, so this check needs the dialog's own widget
    // view, not a native dialog.
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    const QAbstractItemModel* model = tree->model();
    const QModelIndex folder = tree->rootIndex();
    // An empty folder counts as not fitting, so QTRY_VERIFY keeps polling until the rows have
    // arrived after the dialog is shown.
    if (model->rowCount(folder) == 0)
        return false;
    // Each name's size hint is compared with the first header section, so a 240 px name in a 200
    // px column fails the check.
    for (int row = 0; row < model->rowCount(folder); ++row)
        if (tree->sizeHintForIndex(model->index(row, 0, folder)).width() >
            tree->header()->sectionSize(0))
            return false;
    return true;
}

bool columnsFitTheView(QFileDialog* dialog)
{
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    // The header's length is the sum of its visible sections, so a length wider than the viewport
    // means the columns run past the view.
    return tree->header()->length() <= tree->viewport()->width();
}

bool onTheScreen(QWidget* dialog)
{
    // The frame geometry includes the title bar, and the available geometry leaves out the
    // desktop's panels, so the whole window must lie inside the usable area.
    return dialog->screen()->availableGeometry().contains(dialog->frameGeometry());
}

} // namespace

class tst_FileDialogFit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wholeNamesAtTheFirstFolderAndALaterOne_data();
    void wholeNamesAtTheFirstFolderAndALaterOne();
    void widthsKeptFromALongNameDoNotWidenTheNextDialog();
    void namedSidebarPlaceShowsWhole();

private:
    // The detail mode is set before showing, so the tree view is the one that gets laid out; the
    // caller deletes the dialog it gets back.
    QFileDialog* openAt(const QString& folder)
    {
        QFileDialog* dialog =
            makeFileDialog(parent.get(), "OpenDialog", QFileDialog::AcceptOpen, folder);
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        return dialog;
    }

    // Both are made afresh in init for each case and released in cleanup.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QWidget> parent;
};

void tst_FileDialogFit::init()
{
    // Each case starts from the dialog Qt gives without a state of its own saved.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .remove(QStringLiteral("FileDialog"));
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The parent is shown and exposed before any dialog opens, so each dialog opens over a real
    // window.
    parent = std::make_unique<QWidget>();
    parent->resize(300, 200);
    parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
}

void tst_FileDialogFit::cleanup()
{
    parent.reset();
    dir.reset();
}

void tst_FileDialogFit::wholeNamesAtTheFirstFolderAndALaterOne_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("laterName");

    QTest::addRow("short names") << "a.txt"
                                 << "b.txt";
    QTest::addRow("long Japanese names")
        << QStringLiteral("02_中学1年_動作と様子.txt")
        << QStringLiteral("12_高校応用_気持ちと考えを表す言葉_その二.txt");
    // Wider than any screen: the dialog takes the whole width and no more.
    QTest::addRow("a name wider than the screen")
        << QStringLiteral("単語.txt") << QString(80, QChar(u'語')) + QStringLiteral(".txt");
}

void tst_FileDialogFit::wholeNamesAtTheFirstFolderAndALaterOne()
{
    QFETCH(QString, firstName);
    QFETCH(QString, laterName);
    // A later name of 60 characters or more can't fit on any screen; the third row's name is 80
    // copies of 語 plus ".txt", which makes 84 characters, so it takes the full-width branch.
    const bool fitsTheScreen = laterName.size() < 60;
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("first")));
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("later")));
    touch(dir->filePath(QStringLiteral("first/") + firstName));
    touch(dir->filePath(QStringLiteral("later/") + laterName));

    QFileDialog* dialog = openAt(dir->filePath(QStringLiteral("first")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(namesFit(dialog));
    QVERIFY(columnsFitTheView(dialog));
    QVERIFY(onTheScreen(dialog));
    // Even in that row the first folder holds only a short name, so the dialog must open narrower
    // than the screen.
    QVERIFY(dialog->frameGeometry().width() < dialog->screen()->availableGeometry().width());

    const int widthBefore = dialog->frameGeometry().width();
    dialog->setDirectory(dir->filePath(QStringLiteral("later")));
    if (fitsTheScreen) {
        QTRY_VERIFY(namesFit(dialog));
        QVERIFY(columnsFitTheView(dialog));
    } else {
        // A name too wide to show whole makes the dialog take exactly the available width.
        QTRY_COMPARE(dialog->frameGeometry().width(),
                     dialog->screen()->availableGeometry().width());
    }
    QVERIFY(onTheScreen(dialog));
    // Moving to the later folder may widen the dialog but never narrows it.
    QVERIFY(dialog->frameGeometry().width() >= widthBefore);
    delete dialog;
}

void tst_FileDialogFit::widthsKeptFromALongNameDoNotWidenTheNextDialog()
{
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("long")));
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("short")));
    touch(dir->filePath(QStringLiteral("long/") + QString(80, QChar(u'語')) +
                        QStringLiteral(".txt")));
    touch(dir->filePath(QStringLiteral("short/a.txt")));
    QFileDialog* wide = openAt(dir->filePath(QStringLiteral("long")));
    // This first dialog grows to the full width, so the column widths saved for it are too wide
    // for the next one.
    QTRY_COMPARE(wide->frameGeometry().width(), wide->screen()->availableGeometry().width());
    // Qt saves the dialog's column widths as it goes.
    delete wide;

    QFileDialog* dialog = openAt(dir->filePath(QStringLiteral("short")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(namesFit(dialog));
    // The saved widths may first be applied and then corrected, so the fit is polled.
    QTRY_VERIFY(columnsFitTheView(dialog));
    QVERIFY(dialog->frameGeometry().width() < dialog->screen()->availableGeometry().width());
    delete dialog;
}

void tst_FileDialogFit::namedSidebarPlaceShowsWhole()
{
    QFileDialog* dialog = wordListDialogOnFirstUse(parent.get(), "OpenDialog",
                                                   QStringLiteral("すべてのファイル"), false)();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    QStringList places;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
        places << sidebar->model()->index(row, 0).data().toString();
    // On failure, the message lists the places that were actually found.
    QVERIFY2(places.contains(QStringLiteral("単語リスト例")), qPrintable(places.join(", ")));
    // The width hint of column 0 covers the widest place, so every place is shown whole.
    QVERIFY(sidebar->sizeHintForColumn(0) <= sidebar->viewport()->width());
    delete dialog;
}

// The generated main runs each private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(tst_FileDialogFit)
#include "tst_FileDialogFit.moc"
