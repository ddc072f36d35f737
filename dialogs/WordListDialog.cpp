/*
 * Builds the word list open dialog lazily through a returned factory, choosing its start folder
 * from the starter lists and the remembered first choice.
 */
#include "dialogs/WordListDialog.h"

#include "dialogs/FileDialogs.h"
#include "dialogs/SidebarPlace.h"
#include "dialogs/StarterLists.h"

#include <QDir>

std::function<QFileDialog*()> wordListDialogOnFirstUse(QWidget* parent, const char* name,
                                                       const QString& allFilesCaption,
                                                       bool withDecks)
{
    // The current folder is captured when the factory is made, not when it is first called.
    return [=, startFolder = QDir::currentPath()] {
        const QString starters = starterlists::folder();
        // Read at each call, so once a list has been chosen in one dialog, every dialog made later
        // starts in startFolder.
        const bool amongStarters = !starters.isEmpty() && !starterlists::listEverChosen();
        QFileDialog* dialog = makeFileDialog(parent, name, QFileDialog::AcceptOpen,
                                             amongStarters ? starters : startFolder);
        dialog->setNameFilters(wordListFilters(allFilesCaption, withDecks));
        if (!starters.isEmpty())
            showInSidebar(dialog, starters, QStringLiteral("単語リスト例"));
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [] { starterlists::rememberListChosen(); });
        return dialog;
    };
}
