// A byte of a file that is not shown as text of its own stands in the text as one character of a
// private-use block, so text shown in a widget can be turned back into exactly the bytes it came
// from, whatever the file's encoding.
#pragma once

#include <QChar>

namespace rawbyte {

constexpr char16_t base = 0xF700;

inline bool isRawByte(QChar character)
{
    return character.unicode() >= base && character.unicode() <= base + 0xFF;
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
