// The index of a dictd dictionary: one line per headword, "headword TAB offset TAB length", the
// numbers in dictd's base 64. The file's bytes are kept as they are, with the lines put in order
// of their headwords; nothing of a line is decoded until it is looked up.
#pragma once

#include <QByteArray>
#include <QList>
#include <vector>

namespace dictionary {

struct Article
{
    QByteArray headword;
    qint64 offset = 0;
    qint64 length = 0;
};

class DictdIndex
{
public:
    // Lines without two tabs and valid numbers are passed over.
    explicit DictdIndex(QByteArray bytes);

    // Every article whose headword is word, ASCII letters of either case alike (the
    // dictionaries list "Apple" the company beside "apple" the fruit), in the file's order.
    QList<Article> find(const QByteArray& word) const;
    qsizetype size() const { return qsizetype(lines.size()); }

private:
    QByteArray bytes;
    struct Line
    {
        quint32 start;
        quint32 headwordLength;
    };
    QByteArrayView headword(const Line& line) const
    {
        return QByteArrayView(bytes.constData() + line.start, line.headwordLength);
    }
    // Each valid line, ordered by headword; the length kept spares the sort a search for the tab
    // at every comparison.
    std::vector<Line> lines;
};

// dictd's numbers: digits A-Z a-z 0-9 + /, most significant first. nullopt for a bad digit or a
// number too long for a file position.
std::optional<qint64> decodeNumber(QByteArrayView digits);

} // namespace dictionary
