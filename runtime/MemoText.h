// The text area's text and the bytes of a file, converted without loss in either direction.
#pragma once

#include "runtime/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <variant>

class QTextDocument;

namespace memotext {

// A line read from a file as the text area shows it. A line feed or carriage return that did not
// end the line, and a 0x1A, stay inside it as raw-byte characters, since the text area would
// otherwise break the line there or hide the byte.
QString lineForDisplay(const QByteArray& line, TextEncoding encoding = TextEncoding::shiftJis);

// True for a character that stands for one raw byte of the file.
bool isRawByte(QChar character);

// Where the first character stands that the encoding cannot hold; line and column count from 0.
struct Unencodable
{
    int line = 0;
    int column = 0;
    QString character;
};

// The text's bytes in the format: a byte-order mark when it has one, then its lines joined by
// its line end, exactly as held, with nothing added after the last line. A character that has no
// form in the encoding is reported instead of being replaced; so is a raw byte that would leave a
// UTF-8 file no longer well formed, since it would then read back as Shift-JIS.
std::variant<QByteArray, Unencodable> documentBytes(const QTextDocument& document,
                                                    const TextFormat& format = classicFormat);

} // namespace memotext
