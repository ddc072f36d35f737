/*
 * csvRecords splits bytes into records in one pass, switching between a quoted and an unquoted
 * state. CsvReader::read decodes the file, takes each record's first two fields as a pair, and
 * drops empty records and a leading header row. For example, a,"b""c" followed by a line feed
 * gives the record [a, b"c].
 */
#include "wordlists/CsvReader.h"

#include "wordlists/HeaderRow.h"
#include "wordlists/ListText.h"

namespace wordlists {

QList<QList<QByteArray>> csvRecords(const QByteArray& text, char separator)
{
    QList<QList<QByteArray>> records;
    QList<QByteArray> record;
    QByteArray field;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        // std::exchange hands the field over and leaves an empty one for the next.
        record.append(std::exchange(field, QByteArray()));
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        records.append(std::exchange(record, QList<QByteArray>()));
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text.at(i);
        if (quoted) {
            if (c != '"') {
                field.append(c);
            } else if (i + 1 < size && text.at(i + 1) == '"') {
                field.append('"');
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens a field only at its start: ab"c keeps the quote as a character.
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < size && text.at(i + 1) == '\n')
                ++i;
            // A blank line becomes a record of one empty field, which read passes over.
            endRecord();
        } else {
            field.append(c);
            fieldStarted = true;
        }
    }
    // Text that ends without a line end still yields its last record; text that ends with one adds
    // none.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();
    return records;
}

bool CsvReader::takes(const ListFile& file) const
{
    return hasExtension(file, ".csv");
}

WordList CsvReader::read(const ListFile& file) const
{
    const ListText text = decodeListText(file.bytes);
    WordList list = textList(text);
    if (list.problem != ListProblem::none)
        return list;
    for (const QList<QByteArray>& record : csvRecords(text.text)) {
        // value() gives an empty field where a record has fewer, so a one-field line becomes a
        // pair with an empty Japanese side.
        WordPair pair{withoutLineBreaks(record.value(0)), withoutLineBreaks(record.value(1))};
        if (pair.english.isEmpty() && pair.japanese.isEmpty())
            continue;
        if (takenAsHeaderRow(list, pair))
            continue;
        list.pairs.push_back(std::move(pair));
    }
    return list;
}

} // namespace wordlists
