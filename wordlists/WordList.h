// What a word list file gives the drill: its pairs in file order, and what kept it from giving
// more.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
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
    // A list read two lines per pair: the first blank line that shifts the pairs after it (counted
    // from 1), or 0.
    int shiftingBlankLine = 0;

    ListProblem problem = ListProblem::none;
    Unreadable unreadable = Unreadable::none;
    // For a broken file: where and what, as the XML reader tells it.
    QString detail;
};

} // namespace wordlists
