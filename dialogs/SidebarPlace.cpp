/*
 * Adds a named folder to a file dialog's sidebar each time the dialog is shown, and takes it out
 * when the dialog finishes. The SidebarPlace object is parented to the dialog and lives as long as
 * it. Its show filter runs add, which appends the folder's address and relabels the matching
 * entry; the finished signal runs remove.
 */
#include "dialogs/SidebarPlace.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QUrl>

namespace {

class SidebarPlace : public QObject
{
public:
    SidebarPlace(QFileDialog* dialog, const QString& folder, const QString& name)
        : QObject(dialog), dialog(dialog), folder(folder), url(QUrl::fromLocalFile(folder)),
          name(name)
    {
        dialog->installEventFilter(this);
        connect(dialog, &QDialog::finished, this, &SidebarPlace::remove);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            add();
        return false;
    }

private:
    void add()
    {
        // A folder that does not exist is not added, so the sidebar never lists a missing place.
        if (!QFileInfo(folder).isDir())
            return;
        QList<QUrl> urls = dialog->sidebarUrls();
        // Checked first, so showing the dialog again does not add the folder twice.
        if (!urls.contains(url)) {
            urls.append(url);
            dialog->setSidebarUrls(urls);
        }
        auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        if (!sidebar || !sidebar->model())
            return;
        // Connected only once; otherwise each later showing would add another connection and
        // rename several times per change.
        if (!watching) {
            // The sidebar renames a place after its folder whenever the folder's entry changes.
            connect(sidebar->model(), &QAbstractItemModel::dataChanged, this,
                    [this, sidebar] { rename(sidebar->model()); });
            watching = true;
        }
        rename(sidebar->model());
    }

    void rename(QAbstractItemModel* places)
    {
        for (int row = 0; row < places->rowCount(); ++row) {
            const QModelIndex place = places->index(row, 0);
            // An entry that already has the name is left alone, so setting it does not start
            // another round of dataChanged.
            if (placeUrl(place) == url && place.data().toString() != name)
                places->setData(place, name);
        }
    }

    // The sidebar's entries keep their folder's address in the first role after Qt's own.
    static QUrl placeUrl(const QModelIndex& place) { return place.data(Qt::UserRole + 1).toUrl(); }

    void remove()
    {
        QList<QUrl> urls = dialog->sidebarUrls();
        // removeAll returns how many entries were dropped; the sidebar is rewritten only when the
        // place was in it.
        if (urls.removeAll(url) > 0)
            dialog->setSidebarUrls(urls);
    }

    QFileDialog* dialog;
    QString folder;
    QUrl url;
    QString name;
    bool watching = false;
};

} // namespace

void showInSidebar(QFileDialog* dialog, const QString& folder, const QString& name)
{
    new SidebarPlace(dialog, folder, name);
}
