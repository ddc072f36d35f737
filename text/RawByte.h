// A byte of a file that is not shown as text of its own stands in the text as one character of a
// private-use block, so text shown in a widget can be turned back into exactly the bytes it came
// from, whatever the file's encoding.
#pragma once

#include <QChar>

namespace rawbyte {

constexpr char16_t base = 0xF700;

// Ends a piece of a line too long to be shown as one: the text area shows such a line in pieces,
// and the mark says the next piece belongs to the same line of the file. It sits just below the
// raw bytes, so a file's own character of that value is kept as raw bytes like theirs.
constexpr char16_t continuation = base - 1;

inline bool isRawByte(QChar character)
{
    return character.unicode() >= base && character.unicode() <= base + 0xFF;
}

// The characters a file's own text is never shown as: they stand for something else here.
inline bool isReserved(char32_t value)
{
    return value >= continuation && value <= base + 0xFF;
}

inline QChar fromByte(unsigned char byte)
{
    return QChar(char16_t(base + byte));
}

inline char toByte(QChar character)
{
    return char(character.unicode() - base);
}

} // namespace rawbyte
