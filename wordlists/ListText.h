// A word list file read as text: its encoding told, its words in the drill's encoding, split into
// lines.
#pragma once

#include "wordlists/WordList.h"

#include <QByteArray>
#include <QList>

namespace wordlists {

struct ListText
{
    DetectedFormat format;
    // Shift-JIS or UTF-8.
    TextEncoding wordEncoding = TextEncoding::shiftJis;
    // The text up to its first 0x1A, in the drill's encoding, without a byte-order mark: neither
    // the file's own nor one left inside it where two files were joined.
    QByteArray text;
};

// Empty text and format.unreadable set when the bytes are no text in a known encoding.
ListText decodeListText(const QByteArray& bytes);

// While one lives, decodeListText of the same bytes (the same shared buffer) is decoded once,
// however many readers look at the file: detecting the encoding of a large list is most of the
// time its reading takes.
class DecodedOnce
{
public:
    DecodedOnce();
    ~DecodedOnce();
    DecodedOnce(const DecodedOnce&) = delete;
    DecodedOnce& operator=(const DecodedOnce&) = delete;

private:
    // An inner one, while an outer lives, leaves the outer's memory be.
    bool owner = false;
};

// CR LF, a lone CR and a lone LF each end a line; a line end after the last line starts none.
QList<QByteArray> splitLines(const QByteArray& text);

// The start of a list read from text: encodings filled in, or the problem when it is no text.
WordList textList(const ListText& text);

// A field as the drill asks it: line breaks read as one space (text/LineBreaks.h).
QByteArray withoutLineBreaks(QByteArray field);

// True when the file's name ends in the extension (given with its dot), in any letter case.
bool hasExtension(const ListFile& file, const char* extension);

} // namespace wordlists
