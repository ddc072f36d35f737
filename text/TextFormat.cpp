#include "text/TextFormat.h"

namespace {

constexpr unsigned char endOfFileByte = 0x1A;

} // namespace

TextFormat DetectedFormat::withDefaults() const
{
    const LineEnd home =
        encoding == TextEncoding::utf8 ? LineEnd::lineFeed : LineEnd::carriageReturn;
    return {encoding, byteOrderMark, lineEnd.value_or(home)};
}

void TextFormatDetector::feed(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size() && !stopped; ++i) {
        const unsigned char byte = data[i];
        // Plain ASCII between sequences needs no more than the line-end and end-of-file checks.
        if (byte >= 0x20 && byte < 0x80 && due == 0 && seen >= 3) {
            ++seen;
            continue;
        }
        feedByte(byte);
    }
}

void TextFormatDetector::feedByte(unsigned char byte)
{
    if (seen < 3)
        head[seen] = byte;
    ++seen;
    if (seen == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
        byteOrderMark = true;
    if (byte == endOfFileByte) {
        stopped = true;
        return;
    }
    if (byte >= 0x80)
        beyondAscii = true;
    if (!firstLineEnd && (byte == '\r' || byte == '\n'))
        firstLineEnd = byte == '\r' ? LineEnd::carriageReturn : LineEnd::lineFeed;
    if (!wellFormed)
        return;
    if (due > 0) {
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
        wellFormed = false;
    }
}

DetectedFormat TextFormatDetector::result() const
{
    DetectedFormat format;
    format.byteOrderMark = byteOrderMark;
    // A sequence cut off by the end (or by 0x1A, which stopped the reading) is not well formed.
    const bool utf8 = byteOrderMark || (wellFormed && due == 0 && beyondAscii);
    format.encoding = utf8 ? TextEncoding::utf8 : TextEncoding::shiftJis;
    format.lineEnd = firstLineEnd;
    format.asciiOnly = !beyondAscii;
    return format;
}

DetectedFormat detectFormat(QByteArrayView bytes)
{
    TextFormatDetector detector;
    detector.feed(bytes);
    return detector.result();
}
