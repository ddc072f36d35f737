// The text area's text and the bytes of a file, converted without loss in either direction.
//
// Every byte a file holds comes back when the text is written unedited: bytes that are no
// character of the encoding stand in the text as raw-byte characters, and a Shift-JIS character
// read in a form code page 932 would not write (its NEC and IBM duplicates) keeps the code it
// was read from in its character format, so it goes back in that form while it stands in the
// text. A line too long to be laid out in one piece is shown in pieces, each but the last ended
// by the continuation mark.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QTextFormat>
#include <optional>
#include <variant>

class QTextDocument;

namespace memotext {

// The longest piece of a line the text area holds in one of its lines. Laying out a line costs
// time and memory in proportion to its length, and a line of millions of characters also runs
// past the widths Qt can place glyphs at.
constexpr qsizetype longestPiece = 1024;

// The character format property that holds the Shift-JIS code a character was read from.
constexpr int readCodeProperty = QTextFormat::UserProperty + 1;

// The block format property that holds the line end before a line, where it is not the file's
// own: a file may switch from CR LF to LF part-way, and each line goes back with its end. The line
// after the end holds it, so that joining two lines takes out just the end between them.
constexpr int lineEndProperty = QTextFormat::UserProperty + 2;

// The line ends a line can have, as lineEndProperty holds them.
enum class ReadLineEnd { crLf = 1, cr = 2, lf = 3 };

// The kind of the bytes "\r\n", "\r" or "\n".
ReadLineEnd readLineEnd(QByteArrayView end);

// The file's own line end, which lines without a property of their own are written with.
ReadLineEnd ownLineEnd(const TextFormat& format);

// A line read from a file as the text area shows it. A line feed or carriage return that did not
// end the line, and a 0x1A, stay inside it as raw-byte characters, since the text area would
// otherwise break the line there or hide the byte; so do the characters the text area itself
// takes as a paragraph's end.
QString lineForDisplay(const QByteArray& line, TextEncoding encoding = TextEncoding::shiftJis);

// True for a character that stands for one raw byte of the file.
bool isRawByte(QChar character);

// True for the mark that ends a piece of a longer line.
bool isContinuation(QChar character);

// Fills an empty document with a file's lines as they are read, a little at a time, so that a
// caller can keep the window answering between the steps.
class DocumentBuilder
{
public:
    DocumentBuilder(QTextDocument& document, TextEncoding encoding);
    DocumentBuilder(QTextDocument& document, const TextFormat& format);

    // Adds bytes of the current line; a character cut off at the end waits for the next part.
    void addToLine(QByteArrayView bytes);
    // Ends the current line: the text area holds it followed by a line end. An end that is not
    // the file's own is kept in the block of the next line.
    void endLine(ReadLineEnd end);
    void endLine() { endLine(ownEnd); }
    // Ends the text after a last line that has no line end: nothing follows it.
    void endText();
    // Characters gathered but not yet in the document.
    qsizetype pending() const { return text.size(); }
    // Puts what was gathered at the end of the document.
    void flush();

private:
    void addText(const QString& decoded, const QList<std::pair<qsizetype, quint16>>& codes);
    void addCarry();

    QTextDocument& document;
    TextEncoding encoding;
    ReadLineEnd ownEnd = ReadLineEnd::crLf;
    // Blocks made so far, and the lines among them that end otherwise than the file's own.
    int blocks = 0;
    QList<std::pair<int, ReadLineEnd>> otherEnds;
    QByteArray carry;
    qsizetype pieceLength = 0;
    QString text;
    // Positions in text of characters read from a code page 932 form fromUnicode would not
    // write, with that code.
    QList<std::pair<qsizetype, quint16>> codes;
};

// Where the first character stands that cannot be written: the line of the file it is in
// (counted from 0), its position in the document, and the character.
struct Unencodable
{
    int line = 0;
    int position = 0;
    QString character;
};

// Turns a document into a file's bytes a stretch at a time: a byte-order mark when the format
// has one, then its lines joined by their line ends, exactly as held, with nothing added after
// the last line; pieces of a long line are joined again. Each line ends as it was read, unless
// ownLineEnds is false (the user chose another line end): then every line ends in the format's. A
// character that has no form in the encoding stops it; so does a raw byte that would leave a UTF-8
// file without a byte-order mark no longer well formed, since it would then read back as Shift-JIS,
// and any raw byte in an encoding that cannot carry it (carriesRawBytes) when the text was read in
// another (readIn; the format's own encoding when not given).
class DocumentEncoder
{
public:
    DocumentEncoder(const QTextDocument& document, const TextFormat& format,
                    bool ownLineEnds = true, std::optional<TextEncoding> readIn = std::nullopt);

    // Encodes about budget more characters; false once finished or stopped.
    bool encodeSome(qsizetype budget);
    qsizetype done() const { return next; }
    qsizetype total() const { return raw.size(); }
    bool failed() const { return failure.has_value(); }
    const Unencodable& unencodable() const { return *failure; }
    QByteArray takeBytes() { return std::move(bytes); }

private:
    Unencodable findUnencodable(qsizetype from, qsizetype to, int lineAtFrom) const;
    void checkWellFormed();
    // The line end after the given block, as the block after it holds it.
    QLatin1String lineEndAfter(int blockNumber) const;

    QString raw;
    TextFormat format;
    bool rawBytesCarried = true;
    QList<std::pair<qsizetype, quint16>> codes;
    qsizetype nextCode = 0;
    qsizetype next = 0;
    int line = 0;
    int block = 0;
    QList<std::pair<int, ReadLineEnd>> otherEnds;
    QByteArray bytes;
    qsizetype headerSize = 0;
    std::optional<Unencodable> failure;
};

// The document's bytes in the format, in one go.
std::variant<QByteArray, Unencodable> documentBytes(const QTextDocument& document,
                                                    const TextFormat& format = classicFormat,
                                                    bool ownLineEnds = true,
                                                    std::optional<TextEncoding> readIn = {});

// The document's lines as the file has them: pieces of a long line joined, no marks. A last line
// left empty by a final line end is not one.
QStringList fileLines(const QTextDocument& document);

} // namespace memotext
