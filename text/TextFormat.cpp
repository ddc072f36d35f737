/*
 * Guesses a file's encoding and first line end from bytes fed in pieces. feed keeps the first four
 * bytes in head until it has them, then sends all bytes either to feedWide, when head starts with
 * a UTF-16 mark, or to feedText. feedText follows at once whether the bytes stay well-formed
 * UTF-8, decode as Shift-JIS and as EUC-JP, and whether a zero byte or an ESC $ or ESC ( appears;
 * uchardet and the kana check are fed only while both Japanese encodings decode. After the first
 * 0x1A only zero bytes count. result then weighs the findings in a fixed order, from marks down to
 * undecodable.
 */
#include "text/TextFormat.h"

#include "text/EucJpText.h"
#include "text/RawByte.h"
#include "text/SjisText.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char endOfFileByte = 0x1A;
// ESC followed by $ or ( is taken as an escape sequence, which result reports as another encoding.
constexpr unsigned char escape = 0x1B;

bool hasRawByte(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), rawbyte::isRawByte);
}

bool beyondAsciiIn(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

// Keeps clean true while carry and the bytes added read as whole characters with no raw byte.
template <typename WholeLength, typename Decode>
void checkClean(bool& clean, QByteArray& carry, QByteArrayView bytes, WholeLength wholeLength,
                Decode decode)
{
    // A stretch with no byte of 0x80 or above and no carried partial character is not decoded.
    if (!clean || (carry.isEmpty() && !beyondAsciiIn(bytes)))
        return;
    carry.append(bytes);
    // Only whole characters are decoded; a lead byte cut off at the end stays in carry for the
    // next call, and result treats a non-empty carry as not clean.
    const qsizetype whole = wholeLength(carry);
    if (hasRawByte(decode(QByteArrayView(carry).first(whole))))
        clean = false;
    carry.remove(0, whole);
}

} // namespace

struct TextFormatDetector::Uchardet
{
    // Created with the detector and released when it is destroyed.
    uchardet_t handle = uchardet_new();
    ~Uchardet() { uchardet_delete(handle); }
};

TextFormatDetector::TextFormatDetector() : uchardet(std::make_unique<Uchardet>()) {}

TextFormatDetector::~TextFormatDetector() = default;

TextFormat DetectedFormat::withDefaults() const
{
    // With no line end found, UTF-8 and EUC-JP default to LF and every other encoding to CR LF.
    const bool lineFeedHome = encoding == TextEncoding::utf8 || encoding == TextEncoding::eucJp;
    const LineEnd home = lineFeedHome ? LineEnd::lineFeed : LineEnd::carriageReturn;
    return {encoding, byteOrderMark, lineEnd.value_or(home)};
}

bool TextFormatDetector::wide() const
{
    // FF FE is the little-endian UTF-16 mark, FE FF the big-endian one.
    return headSize >= 2 &&
           ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
}

void TextFormatDetector::feed(QByteArrayView bytes)
{
    // The first bytes decide between the byte encodings and UTF-16 before anything is read as
    // text, so they wait until there are four of them or the end.
    qsizetype start = 0;
    if (!headDone) {
        // Example: pieces of 1 and 5 bytes: the first only fills head[0] and returns; the second
        // supplies three more, finishHead runs, and the other two bytes follow from start = 3.
        while (headSize < 4 && start < bytes.size())
            head[headSize++] = static_cast<unsigned char>(bytes[start++]);
        if (headSize < 4)
            return;
        // The head bytes are fed before the rest of the piece, so the order of bytes is kept.
        finishHead();
    }
    if (wide())
        feedWide(bytes.sliced(start));
    else
        feedText(bytes.sliced(start));
}

void TextFormatDetector::finishHead()
{
    headDone = true;
    const QByteArray headBytes(reinterpret_cast<const char*>(head), headSize);
    // For UTF-16 the two mark bytes are dropped and the other two make up the first code unit.
    if (wide())
        feedWide(QByteArrayView(headBytes).sliced(2));
    else
        feedText(headBytes);
}

void TextFormatDetector::feedWide(QByteArrayView bytes)
{
    if (stopped)
        return;
    wideCarry.append(bytes);
    const bool bigEndian = head[0] == 0xFE;
    const auto* data = reinterpret_cast<const unsigned char*>(wideCarry.constData());
    qsizetype i = 0;
    // Whole code units only; an odd last byte stays in wideCarry for the next feed.
    for (; i + 1 < wideCarry.size(); i += 2) {
        const char16_t unit =
            bigEndian ? char16_t(data[i] << 8 | data[i + 1]) : char16_t(data[i + 1] << 8 | data[i]);
        // A code unit of 0x1A stops the scan for good and the carry is dropped.
        if (unit == endOfFileByte) {
            stopped = true;
            break;
        }
        if (!firstLineEnd)
            noteLineEndCharacter(unit);
    }
    wideCarry.remove(0, stopped ? wideCarry.size() : i);
}

void TextFormatDetector::feedText(QByteArrayView bytes)
{
    if (stopped) {
        // After the stop only zero bytes are looked for, so a zero after the 0x1A still makes the
        // file binary.
        zeroByte = zeroByte || std::memchr(bytes.data(), 0, size_t(bytes.size())) != nullptr;
        return;
    }
    const qsizetype stop = bytes.indexOf(char(endOfFileByte));
    // The part after the 0x1A goes through the stopped branch for the zero check; only the part
    // before it is read as text.
    if (stop >= 0) {
        stopped = true;
        feedText(bytes.sliced(stop + 1));
        bytes = bytes.first(stop);
    }
    zeroByte = zeroByte || std::memchr(bytes.data(), 0, size_t(bytes.size())) != nullptr;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // afterEscape carries an ESC that ended the previous piece, so ESC and $ split across two
        // feeds still count.
        if ((afterEscape || (i > 0 && uchar(bytes[i - 1]) == escape)) && (c == '$' || c == '('))
            escapeSequence = true;
        afterEscape = false;
    }
    afterEscape = !bytes.isEmpty() && uchar(bytes.back()) == escape;

    // The Shift-JIS decoder takes a QByteArray, hence the copy.
    checkClean(shiftJisClean, shiftJisCarry, bytes, sjis::wholeCharactersLength,
               [](QByteArrayView part) { return sjis::toUnicode(part.toByteArray()); });
    checkClean(eucJpClean, eucJpCarry, bytes, eucjp::wholeCharactersLength, eucjp::toUnicode);
    // The detector is asked only to choose between the two.
    if (shiftJisClean && eucJpClean && !bytes.isEmpty()) {
        uchardet_handle_data(uchardet->handle, bytes.data(), size_t(bytes.size()));
        // Once kana.beyondHalfWidth() holds, kana is fed no more.
        if (!kana.beyondHalfWidth())
            kana.feed(bytes);
    }

    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = data[i];
        // Plain ASCII between sequences needs no more than the line-end check.
        if (byte >= 0x20 && byte < 0x80 && due == 0 && !carriageReturnPending)
            continue;
        feedByte(byte);
    }
}

void TextFormatDetector::feedByte(unsigned char byte)
{
    // Set for any high byte, whether or not the bytes are still well-formed UTF-8.
    if (byte >= 0x80)
        beyondAscii = true;
    if (!firstLineEnd)
        noteLineEndCharacter(byte);
    // After a byte breaks UTF-8, only the line end and beyondAscii are still followed.
    if (!wellFormed)
        return;
    if (due > 0) {
        // Each continuation byte must lie between nextLow and nextHigh, which go back to 80..BF
        // after the first; so after E0 the next byte must be A0..BF and E0 80 80 fails.
        if (byte < nextLow || byte > nextHigh) {
            wellFormed = false;
            return;
        }
        --due;
        nextLow = 0x80;
        nextHigh = 0xBF;
        return;
    }
    if (byte < 0x80)
        return;
    // The second byte's range rules out overlong forms, surrogates and values above U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) {
        due = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        due = 2;
        nextLow = byte == 0xE0 ? 0xA0 : 0x80;
        nextHigh = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        due = 3;
        nextLow = byte == 0xF0 ? 0x90 : 0x80;
        nextHigh = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
        // C0, C1, F5 to FF and a continuation byte with no lead cannot start a character.
        wellFormed = false;
    }
}

void TextFormatDetector::noteLineEndCharacter(char16_t character)
{
    if (carriageReturnPending) {
        // The character after a CR decides: LF makes CR LF (LineEnd::carriageReturn), anything
        // else, a second CR included, makes a lone CR.
        firstLineEnd = character == '\n' ? LineEnd::carriageReturn : LineEnd::loneCarriageReturn;
        carriageReturnPending = false;
    } else if (character == '\r') {
        carriageReturnPending = true;
    } else if (character == '\n') {
        firstLineEnd = LineEnd::lineFeed;
    }
}

DetectedFormat TextFormatDetector::result()
{
    if (!headDone)
        finishHead();
    DetectedFormat format;
    // A CR that ends the text has nothing after it to make it CR LF.
    format.lineEnd = carriageReturnPending ? LineEnd::loneCarriageReturn : firstLineEnd;
    format.asciiOnly = !beyondAscii;
    const bool utf8Mark = headSize >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    // Tested before wide(), which would otherwise take these four bytes for a little-endian UTF-16
    // mark.
    if (headSize == 4 && head[0] == 0xFF && head[1] == 0xFE && head[2] == 0 && head[3] == 0) {
        format.unreadable = Unreadable::otherEncoding;
        return format;
    }
    if (wide()) {
        format.encoding = head[0] == 0xFE ? TextEncoding::utf16be : TextEncoding::utf16le;
        format.byteOrderMark = true;
        // feedWide never sets beyondAscii, so UTF-16 is marked not ASCII-only here, whatever its
        // units are.
        format.asciiOnly = false;
        return format;
    }
    // A zero byte anywhere, even after the 0x1A, makes the file binary; a UTF-8 mark does not
    // outweigh it.
    if (zeroByte) {
        format.unreadable = Unreadable::binary;
        return format;
    }
    if (utf8Mark) {
        format.encoding = TextEncoding::utf8;
        format.byteOrderMark = true;
        return format;
    }
    if (escapeSequence) {
        format.unreadable = Unreadable::otherEncoding;
        return format;
    }
    // A sequence cut off by the end (or by 0x1A, which stopped the reading) is not well formed.
    if (wellFormed && due == 0 && beyondAscii) {
        format.encoding = TextEncoding::utf8;
        return format;
    }
    // A lead byte the end cut off is no character.
    const bool shiftJis = shiftJisClean && shiftJisCarry.isEmpty();
    const bool eucJp = eucJpClean && eucJpCarry.isEmpty();
    // Only when both decode does uchardet decide: its EUC-JP answer, or the kana check's verdict,
    // picks EUC-JP; otherwise the format keeps its default encoding.
    if (shiftJis && eucJp && beyondAscii) {
        uchardet_data_end(uchardet->handle);
        const char* charset = uchardet_get_charset(uchardet->handle);
        const bool eucJpByName = charset && std::strcmp(charset, "EUC-JP") == 0;
        if (eucJpByName || (!kana.beyondHalfWidth() && kana.misspelt()))
            format.encoding = TextEncoding::eucJp;
        return format;
    }
    if (shiftJis)
        return format;
    if (eucJp) {
        format.encoding = TextEncoding::eucJp;
        return format;
    }
    // Neither Japanese encoding decodes the whole text.
    format.unreadable = Unreadable::undecodable;
    return format;
}

// Detection in one call, for bytes already held in memory.
DetectedFormat detectFormat(QByteArrayView bytes)
{
    TextFormatDetector detector;
    detector.feed(bytes);
    return detector.result();
}
