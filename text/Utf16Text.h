// UTF-16 bytes, little- or big-endian, and Qt's text, converted without loss in either direction.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace utf16 {

// A surrogate without its other half, a character the program reserves and an odd last byte
// come out as raw-byte characters.
QString toUnicode(QByteArrayView bytes, bool bigEndian);

// Raw-byte characters go back as the bytes they stand for. Empty when the text holds a lone
// surrogate.
std::optional<QByteArray> fromUnicode(const QString& text, bool bigEndian);

// Whole code units, never the first half of a surrogate pair at the end.
qsizetype wholeCharactersLength(QByteArrayView bytes, bool bigEndian);

} // namespace utf16
