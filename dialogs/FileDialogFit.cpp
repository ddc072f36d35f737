#include "dialogs/FileDialogFit.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace {

class FileDialogFit : public QObject
{
public:
    explicit FileDialogFit(QFileDialog* dialog) : QObject(dialog), dialog(dialog)
    {
        dialog->installEventFilter(this);
        if (auto* model = dialog->findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, &FileDialogFit::fitColumns);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Places of the program's own are added to the sidebar as the dialog is shown, by a filter
        // installed after this one, which Qt runs first: they are there by now. A folder listed
        // before the dialog was laid out can only now be measured against it.
        if (event->type() == QEvent::Show) {
            showing = true;
            fitSidebar();
            fitColumns();
            showing = false;
        }
        return false;
    }

private:
    void fitSidebar()
    {
        auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
        if (!sidebar || !splitter || splitter->count() < 2)
            return;
        const int wanted = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                           sidebar->verticalScrollBar()->sizeHint().width();
        QList<int> sizes = splitter->sizes();
        const int extra = wanted - sizes[0];
        if (extra <= 0)
            return;
        sizes[0] = wanted;
        splitter->setSizes(sizes);
        grow(extra);
    }

    void fitColumns()
    {
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!tree || !tree->model())
            return;
        QHeaderView* header = tree->header();
        const QAbstractItemView* view = tree;
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            // The tree view's own measure, which it keeps protected.
            const int wanted =
                std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
            // Narrower too: Qt keeps the widths for the next showing, and one long name once
            // seen would otherwise widen every dialog after it.
            if (wanted != header->sectionSize(column))
                header->resizeSection(column, wanted);
        }
        const int spare = tree->viewport()->width() - header->length();
        if (spare < 0 && dialog->isVisible())
            grow(-spare);
    }

    // Wider by `by`, as far as the screen the dialog is on allows. A dialog on the screen keeps
    // its middle and stays within the screen's edges; one being shown is placed by Qt after this,
    // at its new width.
    void grow(int by)
    {
        const QScreen* screen = dialog->screen();
        if (!screen || showing) {
            const int room = screen ? screen->availableGeometry().width() : dialog->width() + by;
            dialog->resize(std::min(dialog->width() + by, room), dialog->height());
            return;
        }
        const QRect room = screen->availableGeometry();
        const QRect frame = dialog->frameGeometry();
        const int width = std::min(frame.width() + by, room.width());
        const int left =
            std::clamp(frame.center().x() - width / 2, room.left(), room.right() + 1 - width);
        const int added = width - frame.width();
        dialog->move(left, frame.top());
        dialog->resize(dialog->width() + added, dialog->height());
    }

    QFileDialog* dialog;
    bool showing = false;
};

} // namespace

void fitToContents(QFileDialog* dialog)
{
    new FileDialogFit(dialog);
}
