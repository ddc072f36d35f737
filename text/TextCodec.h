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

// "Shift-JIS" or "UTF-8", as the user reads it.
QString encodingName(TextEncoding encoding);

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF", 3);

} // namespace textcodec
