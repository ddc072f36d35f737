// A file's bytes and Qt's text, in the file's own encoding, converted without loss.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace textcodec {

QString toUnicode(const QByteArray& bytes, TextEncoding encoding);

// Empty when the text holds a character the encoding cannot represent: a caller must never
// mistake a lossy conversion for the user's real input.
std::optional<QByteArray> fromUnicode(const QString& text, TextEncoding encoding);

// How much of bytes is whole characters of the encoding, so that a text read in pieces and
// converted piece by piece, each cut there, reads exactly like the whole.
qsizetype wholeCharactersLength(QByteArrayView bytes, TextEncoding encoding);

// "Shift-JIS", "UTF-8", "EUC-JP", "UTF-16 LE" or "UTF-16 BE", as the user reads it.
QString encodingName(TextEncoding encoding);

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF", 3);

// The mark a file of the encoding may begin with; empty for encodings that have none.
QByteArrayView byteOrderMarkOf(TextEncoding encoding);

// UTF-16: a code unit is two bytes, so a line end or an ASCII byte found alone is no character.
bool isWide(TextEncoding encoding);

// A list's bytes as the drill holds its words: Shift-JIS and UTF-8 as they are, every other
// encoding as UTF-8, whose byte rules the drill already knows.
QByteArray drillBytes(const QByteArray& bytes, TextEncoding encoding);

} // namespace textcodec
