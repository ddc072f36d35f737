// What a word list file gives the drill: its pairs in file order, and what kept it from giving
// more.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace wordlists {

// The whole file as it was read, and its name, whose extension tells some kinds apart.
struct ListFile
{
    QString path;
    QByteArray bytes;
};

struct WordPair
{
    QByteArray english;
    QByteArray japanese;

    friend bool operator==(const WordPair&, const WordPair&) = default;
};

enum class ListProblem {
    none,
    // The file is no text in an encoding the program reads (unreadable says why).
    notText,
    // An XML list that is not well formed, or not a list of the kind its name says.
    brokenXml,
    // A package of flash cards that cannot be read (detail says why).
    brokenPackage,
};

struct WordList
{
    // The words' bytes are in this encoding: Shift-JIS or UTF-8, the two the drill judges in.
    TextEncoding wordEncoding = TextEncoding::shiftJis;
    // What the file itself is written in, for the score file beside it.
    TextFormat fileFormat = classicFormat;
    std::vector<WordPair> pairs;
    // Entries the file has that lack one of the two sides.
    int skipped = 0;
    // What the learner should know of how the file was read (a first row taken as the columns'
    // names, the languages drilled from a file without Japanese); empty when nothing.
    QString notice;
    // Fill-in-the-gap cards of a flash-card package, which are no pairs.
    int skippedCloze = 0;
    // Where the file is a package with recordings: an English side's bytes → the package's
    // entry holding its recording.
    QHash<QByteArray, QString> recordings;
    // A list read two lines per pair: the first blank line that shifts the pairs after it (counted
    // from 1), or 0.
    int shiftingBlankLine = 0;

    ListProblem problem = ListProblem::none;
    Unreadable unreadable = Unreadable::none;
    // For a broken file: where and what, as its reader tells it.
    QString detail;
};

} // namespace wordlists
