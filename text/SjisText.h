// Conversion between the program's Shift-JIS bytes (code page 932) and Qt's Unicode text.
#pragma once

#include "text/RawByte.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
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

// Code page 932 has characters with more than one code (the NEC and the IBM forms of the same
// kanji, symbols of both rows): fromUnicode writes each in one form, whatever form it was read
// in. Calls found(index, code) for every character of toUnicode(bytes) that fromUnicode would
// write with other bytes than it was read from: its index in the text and the code it was read
// from (one byte, or lead byte * 256 + trail byte).
void findRewrittenCodes(QByteArrayView bytes,
                        const std::function<void(qsizetype index, quint16 code)>& found);

// The bytes of such a code.
QByteArray codeBytes(quint16 code);

// The bytes with every character that has more than one code written in the one form
// fromUnicode writes it in (the IBM form of a kanji read in its NEC-selected form, ≒ read from
// NEC row 13 as 81 E0), so two texts of the same characters compare equal byte for byte. Bytes
// that are no character stay as they are.
QByteArray oneCodePerCharacter(const QByteArray& bytes);

// How much of bytes is whole characters: a lead byte at the very end may begin a character whose
// trail byte comes later, so toUnicode of the pieces of a text cut there reads like the whole.
qsizetype wholeCharactersLength(QByteArrayView bytes);

// The length (1 or 2) of the character that starts at bytes[at], split as toUnicode splits: a
// byte that forms no code with the next is a character of its own.
qsizetype characterLength(QByteArrayView bytes, qsizetype at);

} // namespace sjis
