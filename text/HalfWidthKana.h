// Whether bytes that read as half-width katakana in Shift-JIS could be Japanese as a person
// writes it. EUC-JP kana and kanji are pairs of bytes from A1 to FE, and where both bytes lie
// in A1..DF Shift-JIS reads them as two half-width katakana: ねこ (A4 CD A4 B3) as ､ﾍ､ｳ, 猫
// (C7 AD) as ﾇｭ. Such readings break the rules of kana spelling (a comma opening a word, a
// small ュ after ヌ, a word ending in ､ as 犬 (B8 A4) reads ｸ､) that real half-width lists
// keep.
#pragma once

#include <QByteArrayView>

class HalfWidthKanaSense
{
public:
    // Fed the text's bytes in order, piece by piece.
    void feed(QByteArrayView bytes);
    // Some byte above 0x7F was no half-width katakana (A1..DF).
    bool beyondHalfWidth() const { return otherHighByte; }
    // Some run of half-width katakana cannot be Japanese spelling.
    bool misspelt() const { return broken || closesNoWord(previous); }

private:
    void feedByte(unsigned char byte);
    // ､ and ･ part words; neither ends one.
    static bool closesNoWord(unsigned char byte) { return byte == 0xA4 || byte == 0xA5; }

    // The byte before, 0 at the start of a run.
    unsigned char previous = 0;
    bool otherHighByte = false;
    bool broken = false;
};
