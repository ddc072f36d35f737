// What a text file is written in: its encoding, whether it begins with a byte-order mark, and
// the line end its lines are written with. Decided once per file from its bytes.
#pragma once

#include "text/HalfWidthKana.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>

enum class TextEncoding { shiftJis, utf8, eucJp, utf16le, utf16be };

// carriageReturn is CR LF. A file whose lines end in a CR alone is told apart, so that the editor
// names it and the lines typed into it end as the others do.
enum class LineEnd { carriageReturn, lineFeed, loneCarriageReturn };

struct TextFormat
{
    TextEncoding encoding = TextEncoding::shiftJis;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::carriageReturn;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// The format the program's own texts have always been written in.
constexpr TextFormat classicFormat{};

// Why a file is no text in any encoding the program reads.
enum class Unreadable {
    none,
    // Zero bytes: a picture or another binary file, or UTF-16 or UTF-32 without a byte-order mark.
    binary,
    // Text in an encoding the program does not read: UTF-32 with its mark, or ISO-2022-JP (JIS),
    // whose escape sequences switch between character sets.
    otherEncoding,
    // Bytes that form no text in Shift-JIS, EUC-JP or UTF-8.
    undecodable,
};

// Files are read no further than their first 0x1A, so that is where the evidence of the encoding
// ends too (in UTF-16, the first code unit 0x001A). Whether a file is text at all is told from all
// of it: a picture may hold 0x1A among its first bytes.
struct DetectedFormat
{
    // A file that is no text in a known encoding is shown as Shift-JIS, byte for byte.
    TextEncoding encoding = TextEncoding::shiftJis;
    bool byteOrderMark = false;
    // The style of the first line end; none in a text of one line without an end.
    std::optional<LineEnd> lineEnd;
    // No mark and no byte above 0x7F: the text reads the same in every byte encoding.
    bool asciiOnly = true;
    Unreadable unreadable = Unreadable::none;

    // A text without a line end is written the way its encoding's home writes lines: LF for
    // UTF-8 and EUC-JP, CR LF for Shift-JIS and UTF-16.
    TextFormat withDefaults() const;
};

// Fed a file's bytes from its start, piece by piece.
//
// The rules, in order:
// - A mark decides: EF BB BF is UTF-8, FF FE 00 00 is UTF-32 (not read), FF FE is UTF-16 LE,
//   FE FF is UTF-16 BE. The mark is no part of the first line.
// - A zero byte anywhere makes the file binary; ESC $ or ESC ( before the first 0x1A makes it
//   ISO-2022-JP, which is not read.
// - Bytes that are all well-formed UTF-8 with at least one character beyond ASCII are UTF-8 (so
//   are overlong forms not: E0 80 AF is no UTF-8). Real Shift-JIS kanji and kana almost never form
//   UTF-8, while UTF-8 text never passes for Shift-JIS only by chance of its bytes.
// - Bytes that read cleanly as Shift-JIS (every byte part of a character of code page 932) are
//   Shift-JIS, unless they read cleanly as EUC-JP too and either uchardet names them EUC-JP or
//   their Shift-JIS reading is half-width katakana alone that breaks kana spelling. uchardet
//   cannot tell a short list ("ねこ" in EUC-JP is ､ﾍ､ｳ in Shift-JIS), but no one writes a word
//   that opens with ､; a half-width list as people write it (ｷｬｯﾄ, ｺｰﾋｰ) stays Shift-JIS, as does
//   every list with a double-byte Shift-JIS character that uchardet does not call EUC-JP.
// - Bytes that read cleanly as EUC-JP only are EUC-JP.
// - Anything else is no text in a known encoding.
class TextFormatDetector
{
public:
    TextFormatDetector();
    ~TextFormatDetector();
    TextFormatDetector(const TextFormatDetector&) = delete;
    TextFormatDetector& operator=(const TextFormatDetector&) = delete;

    void feed(QByteArrayView bytes);
    // True until the end: whether the file is text at all is told from every byte.
    bool wantsMore() const { return true; }
    DetectedFormat result();

private:
    void finishHead();
    void feedText(QByteArrayView bytes);
    void feedByte(unsigned char byte);
    void feedWide(QByteArrayView bytes);
    bool wide() const;

    unsigned char head[4] = {};
    qsizetype headSize = 0;
    bool headDone = false;
    bool stopped = false;
    bool wellFormed = true;
    bool beyondAscii = false;
    bool zeroByte = false;
    bool escapeSequence = false;
    bool afterEscape = false;
    std::optional<LineEnd> firstLineEnd;
    // A first CR seen: what follows it tells CR LF from a lone CR.
    bool carriageReturnPending = false;
    void noteLineEndCharacter(char16_t character);
    // The sequence being read: how many continuation bytes are still due, and the range the
    // next one must lie in.
    int due = 0;
    unsigned char nextLow = 0x80;
    unsigned char nextHigh = 0xBF;
    // Whether the bytes so far read cleanly in the two Japanese byte encodings; the bytes of a
    // character cut off by the end of a piece wait for the next.
    bool shiftJisClean = true;
    bool eucJpClean = true;
    QByteArray shiftJisCarry;
    QByteArray eucJpCarry;
    // UTF-16: a byte of a code unit cut off by the end of a piece, and a CR waiting for its LF.
    QByteArray wideCarry;
    HalfWidthKanaSense kana;
    struct Uchardet;
    std::unique_ptr<Uchardet> uchardet;
};

DetectedFormat detectFormat(QByteArrayView bytes);
