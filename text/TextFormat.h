// What a text file is written in: its encoding, whether it begins with a byte-order mark, and
// the line end its lines are written with. Decided once per file from its bytes.
#pragma once

#include <QByteArrayView>
#include <optional>

enum class TextEncoding { shiftJis, utf8 };

// Carriage return covers both CR LF and a lone CR: a file of either kind is written with CR LF.
enum class LineEnd { carriageReturn, lineFeed };

struct TextFormat
{
    TextEncoding encoding = TextEncoding::shiftJis;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::carriageReturn;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// The format the program's own texts have always been written in.
constexpr TextFormat classicFormat{};

// Files are read no further than their first 0x1A, so that is where the evidence ends too.
struct DetectedFormat
{
    TextEncoding encoding = TextEncoding::shiftJis;
    bool byteOrderMark = false;
    // The style of the first line end; none in a text of one line without an end.
    std::optional<LineEnd> lineEnd;
    // No mark and no byte above 0x7F: the text reads the same in either encoding.
    bool asciiOnly = true;

    // A text without a line end is written the way its encoding's home writes lines: LF for
    // UTF-8, CR LF for Shift-JIS.
    TextFormat withDefaults() const;
};

// Fed a file's bytes from its start, piece by piece.
//
// The rule: a text that starts with the UTF-8 byte-order mark is UTF-8 (the mark is no part of
// its first line); so is a text whose bytes are all well-formed UTF-8 with at least one
// character beyond ASCII. Everything else is Shift-JIS (code page 932). A text that reads as
// both (half-width katakana alone can) is taken as UTF-8: real Shift-JIS kanji and kana almost
// never form UTF-8, while UTF-8 text never passes for Shift-JIS only by chance of its bytes.
class TextFormatDetector
{
public:
    void feed(QByteArrayView bytes);
    // False once the first 0x1A has been seen: nothing after it counts.
    bool wantsMore() const { return !stopped; }
    DetectedFormat result() const;

private:
    void feedByte(unsigned char byte);

    qsizetype seen = 0;
    bool stopped = false;
    bool byteOrderMark = false;
    bool wellFormed = true;
    bool beyondAscii = false;
    std::optional<LineEnd> firstLineEnd;
    // The sequence being read: how many continuation bytes are still due, and the range the
    // next one must lie in.
    int due = 0;
    unsigned char nextLow = 0x80;
    unsigned char nextHigh = 0xBF;
    unsigned char head[3] = {};
};

DetectedFormat detectFormat(QByteArrayView bytes);
