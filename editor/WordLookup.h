// The editor's dictionary: 辞書(&D) → 英単語を引く (Ctrl+D) looks up the English word at the
// cursor, lists its senses beside the text, and writes the chosen translation where the list's
// form wants it: the line after the English one, or the second field of a tab or CSV line. The
// menu is not there where the English-Japanese dictionary is not installed.
#pragma once

#include "dictionary/DictionaryEntry.h"

#include <QObject>
#include <QString>

class QAction;
class QDockWidget;
class QListWidget;
class QListWidgetItem;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

class WordLookup : public QObject
{
    Q_OBJECT
public:
    // Puts the menu on the bar before `before` and the list of senses at the window's right.
    WordLookup(QMainWindow& window, QMenuBar& bar, QAction* before, QPlainTextEdit& text);

    // The word the command looks up: the selection, else the line's English (before a tab or
    // comma) where the dictionary has it, else the word at the cursor.
    QString wordToLookUp() const;
    void lookUp();
    // Writes the translation of the list's current row into the text.
    void choose(QListWidgetItem* item);

    QMenu* menu() const { return dictionaryMenu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePanel();
    void showEntries(const QString& word, const QList<dictionary::Entry>& entries);
    // How the line's second side is written: after a tab, after a comma, or on the next line.
    void writeTranslation(const QString& translation);

    QMainWindow& window;
    QPlainTextEdit& text;
    QMenu* dictionaryMenu;
    QAction* lookUpCommand;
    QDockWidget* panel;
    QListWidget* senseList;
};
