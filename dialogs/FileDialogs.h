// The open and save dialogs: Qt's own dialog, with the filters as the user sees them and file
// names used exactly as typed.
#pragma once

#include <QFileDialog>
#include <functional>

// A filter entry as the user sees it, followed by the patterns it stands for. The patterns
// are Qt's to match and stay out of sight: "*.*" means every file, names without a dot
// included, which Qt writes "*". Matching ignores case.
QString fileFilter(const QString& shown, const QString& patterns);

// The filters of a dialog that opens word lists: every kind the drill reads first, then each kind
// on its own, then all files under the given caption. The drill also reads Anki decks, which the
// editor, a text editor, does not open.
QStringList wordListFilters(const QString& allFilesCaption, bool withDecks = false);

// Open accepts the typed name of a missing file (opening it then fails); save asks before it
// replaces an existing file and uses a name exactly as typed, whatever filter is picked.
// Without a folder the dialog starts where Qt starts it: in the folder last visited in any file
// dialog, else in the current folder.
QFileDialog* makeFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode,
                            const QString& folder = {});

// Makes such a dialog, with these filters, when it is first used (desktop/OnFirstUse). It starts
// in the folder that is current now, as a dialog made at start-up did; left to Qt, it would start
// in whatever folder another dialog visited last.
std::function<QFileDialog*()> fileDialogOnFirstUse(QWidget* parent, const char* name,
                                                   QFileDialog::AcceptMode mode,
                                                   const QStringList& filters = {});
