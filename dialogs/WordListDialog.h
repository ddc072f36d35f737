// The dialog in which a word list is opened, for the drill and the editor alike.
#pragma once

#include <QFileDialog>
#include <functional>

// Makes, at its first use, an open dialog with the word list filters (flash-card decks among
// them where the drill reads them; all files under the given caption last) and the starter lists in its sidebar as 単語リスト例. Until the learner has chosen
// a list in any such dialog, it opens among the starter lists; after that, where the program
// was started, as every file dialog does. A file chosen in it counts as a list chosen.
std::function<QFileDialog*()> wordListDialogOnFirstUse(QWidget* parent, const char* name,
                                                       const QString& allFilesCaption,
                                                       bool withDecks = false);
