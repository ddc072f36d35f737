// The names of the files that hold a word list's record: its score file and its history. Every
// part of the program that looks for them asks here, so that a list is always found with its own
// record.
#pragma once

#include <QString>

namespace recordfiles {

// words.txt → words.scr, as score files have always been named; a list of any other kind keeps
// its extension, words.csv → words.csv.scr, so that words.txt and words.csv in one folder never
// share a record. A name without an extension takes ".scr" after it. A score file or a history
// drilled as a list is named as a .txt list is, which names the file itself (or its sibling):
// the drill knows such a list keeps no record.
QString scoreFileOf(const QString& listPath);

// words.txt → words.hst, words.csv → words.csv.hst, by the same rule.
QString historyFileOf(const QString& listPath);

// The history kept with a score file: words.scr → words.hst, words.csv.scr → words.csv.hst.
QString historyFileOfScoreFile(const QString& scorePath);

// The word list a score file was written for, by the rule above: words.csv.scr → words.csv;
// words.scr → words.txt (the case of its letters is not known: the caller looks for it).
QString listFileOfScoreFile(const QString& scorePath);

} // namespace recordfiles
