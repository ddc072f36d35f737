// UTF-8 bytes and Qt's text, converted without loss in either direction.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace utf8 {

// The length of the well-formed sequence that starts at bytes[0] (1 for ASCII), or 0 where none
// does: a stray continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF or a
// sequence cut off by the end.
qsizetype sequenceLength(const unsigned char* bytes, qsizetype available);

// Bytes that are not well-formed UTF-8 come out as raw-byte characters, and so do the bytes of a
// character the program reserves (the raw-byte block and the piece mark), so that fromUnicode
// gives back every byte.
QString toUnicode(QByteArrayView bytes);

// Raw-byte characters go back as the bytes they stand for. Empty when the text holds a lone
// surrogate, which no UTF-8 file can hold.
std::optional<QByteArray> fromUnicode(QStringView text);

// How much of bytes is whole sequences: a sequence cut off by the end may go on in bytes that
// come later, so toUnicode of the pieces of a text cut there reads like the whole.
qsizetype wholeCharactersLength(QByteArrayView bytes);

// The offset of the first byte that is not part of well-formed UTF-8, looking no further than
// the first 0x1A; -1 when there is none.
qsizetype firstMalformedOffset(QByteArrayView bytes);

} // namespace utf8
