#include "text/HalfWidthKana.h"

namespace {

bool isHalfWidth(unsigned char byte)
{
    return byte >= 0xA1 && byte <= 0xDF;
}

// ｡ ｣ ､ ･, the small kana ｧ..ｯ, the long vowel ｰ, ﾝ and the two sound marks ﾞ ﾟ never open a
// word. ｢ does: it opens a quotation.
bool opensNoWord(unsigned char byte)
{
    return byte == 0xA1 || (byte >= 0xA3 && byte <= 0xA5) || (byte >= 0xA7 && byte <= 0xB0) ||
           byte >= 0xDD;
}

bool isPunctuation(unsigned char byte)
{
    return byte >= 0xA1 && byte <= 0xA5;
}

// The kana a small ｬ ｭ ｮ follows: the i row (ｷ ｼ ﾁ ﾆ ﾋ ﾐ ﾘ), ﾃ and ﾌ of loanwords, and a kana
// with a sound mark.
bool takesSmallY(unsigned char byte)
{
    switch (byte) {
    case 0xB7:
    case 0xBC:
    case 0xC1:
    case 0xC3:
    case 0xC6:
    case 0xCB:
    case 0xCC:
    case 0xD0:
    case 0xD8:
    case 0xDE:
    case 0xDF:
        return true;
    default:
        return false;
    }
}

// ﾞ follows ｳ, the k, s, t and h rows; ﾟ the h row.
bool takesVoicedMark(unsigned char byte)
{
    return byte == 0xB3 || (byte >= 0xB6 && byte <= 0xC4) || (byte >= 0xCA && byte <= 0xCE);
}

bool takesSemiVoicedMark(unsigned char byte)
{
    return byte >= 0xCA && byte <= 0xCE;
}

bool misspeltAfter(unsigned char previous, unsigned char byte)
{
    if (previous == 0)
        return opensNoWord(byte);
    const bool previousSmall = previous >= 0xA7 && previous <= 0xAF;
    // Neither a small vowel nor a small ッ follows punctuation, ｰ or ﾝ; a small vowel follows no
    // other small kana.
    const bool noKana = isPunctuation(previous) || previous == 0xB0 || previous == 0xDD;
    if (byte >= 0xA7 && byte <= 0xAB)
        return noKana || previousSmall;
    if (byte >= 0xAC && byte <= 0xAE)
        return !takesSmallY(previous);
    if (byte == 0xAF)
        return noKana;
    if (byte == 0xDE)
        return !takesVoicedMark(previous);
    if (byte == 0xDF)
        return !takesSemiVoicedMark(previous);
    // ､ or ･ right after punctuation.
    if (byte == 0xA4 || byte == 0xA5)
        return isPunctuation(previous);
    return false;
}

} // namespace

void HalfWidthKanaSense::feed(QByteArrayView bytes)
{
    for (const char c : bytes)
        feedByte(static_cast<unsigned char>(c));
}

void HalfWidthKanaSense::feedByte(unsigned char byte)
{
    if (!isHalfWidth(byte)) {
        if (byte >= 0x80)
            otherHighByte = true;
        if (closesNoWord(previous))
            broken = true;
        previous = 0;
        return;
    }
    if (misspeltAfter(previous, byte))
        broken = true;
    previous = byte;
}
