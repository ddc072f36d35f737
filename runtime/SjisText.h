// Conversion between the program's Shift-JIS bytes (code page 932) and Qt's Unicode text.
#pragma once

#include "runtime/RawByte.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace sjis {

// Bytes that code page 932 cannot decode come out as raw-byte characters.
constexpr char16_t rawByteBase = rawbyte::base;

QString toUnicode(const QByteArray& bytes);

// Empty when the text holds a character code page 932 cannot represent: a caller must never
// mistake a lossy conversion for the user's real input.
std::optional<QByteArray> fromUnicode(const QString& text);

// Literal text of the program, written in UTF-8 in the source, as Shift-JIS bytes.
QByteArray fromUtf8Literal(const char* utf8);

} // namespace sjis
