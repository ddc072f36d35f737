// The text area's text and the bytes of a file, converted without loss in either direction.
#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

class QTextDocument;

namespace memotext {

// A line read from a file as the text area shows it. A lone line feed stays inside its line as
// the raw-byte character of 0x0A, since the text area would otherwise break the line there.
QString lineForDisplay(const QByteArray& line);

// True for a character that stands for one raw byte of the file.
bool isRawByte(QChar character);

// Where the first character stands that code page 932 cannot hold; line and column count from 0.
struct Unencodable
{
    int line = 0;
    int column = 0;
    QString character;
};

// The text's bytes: its lines joined by CR LF, exactly as held, with nothing added after the
// last line. A character that has no Shift-JIS form is reported instead of being replaced.
std::variant<QByteArray, Unencodable> documentBytes(const QTextDocument& document);

} // namespace memotext
