// Comma-separated values as RFC 4180 has them: a field in double quotes may hold commas, line
// ends and doubled quotes.
#pragma once

#include "wordlists/ListReader.h"

#include <QByteArray>
#include <QList>

namespace wordlists {

class CsvReader : public ListReader
{
public:
    // A file named .csv.
    bool takes(const ListFile& file) const override;
    // The first field of a record is the English side, the second the Japanese side; records
    // whose two are both empty are passed over, and so is a first record that names the columns.
    // A line break inside a quoted field reads as a space.
    WordList read(const ListFile& file) const override;
};

// The records of the text, each a list of fields. CR LF, a lone CR and a lone LF end a record
// outside quotes; a quote that does not open a field is an ordinary character, as is anything
// after a closing quote. Other files part their fields by another character (a tab, a
// semicolon) under the same rules.
QList<QList<QByteArray>> csvRecords(const QByteArray& text, char separator = ',');

} // namespace wordlists
