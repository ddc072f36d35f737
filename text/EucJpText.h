// EUC-JP bytes (glibc's table: JIS X 0208, JIS X 0212 and half-width katakana) and Qt's text,
// converted without loss in either direction.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace eucjp {

// Bytes that are no EUC-JP character come out as raw-byte characters.
QString toUnicode(QByteArrayView bytes);

// Raw-byte characters go back as the bytes they stand for. Empty when the text holds a
// character EUC-JP cannot represent.
std::optional<QByteArray> fromUnicode(const QString& text);

// How much of bytes is whole characters: a sequence cut off by the end may go on later.
qsizetype wholeCharactersLength(QByteArrayView bytes);

// The length of the sequence the byte starts by its form (1 for ASCII), or 0 for a byte that
// starts none.
int sequenceLength(unsigned char lead);

} // namespace eucjp
