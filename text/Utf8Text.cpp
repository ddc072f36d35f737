/*
 * Converts between UTF-8 bytes and Qt's UTF-16 strings so that any byte sequence survives a round
 * trip. sequenceLength is the single test of well-formedness: toUnicode uses it to choose between
 * a character and raw bytes, and firstMalformedOffset uses it to find the first bad byte.
 * fromUnicode writes raw-byte characters back as their bytes and every other character as standard
 * UTF-8. wholeCharactersLength tells a caller reading in pieces where to cut.
 */
#include "text/Utf8Text.h"

#include "text/RawByte.h"

#include <algorithm>

namespace utf8 {

qsizetype sequenceLength(const unsigned char* bytes, qsizetype available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // The second byte's range rules out overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs a second byte of A0 or more, since E0 80..9F would encode values below U+0800.
        // ED stops at 9F, since ED A0..BF would be surrogates. F0 needs 90 or more to reach
        // U+10000, and F4 stops at 8F to stay within U+10FFFF.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // C0 and C1 (always overlong), the continuation bytes 80–BF and F5–FF start no sequence.
        return 0;
    }
    // available is checked before bytes[1] is read, so a sequence cut off by the end also gives 0
    // without reading past the buffer.
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    }
    return length;
}

namespace {

char32_t codePoint(const unsigned char* bytes, qsizetype length)
{
    // Indexed by sequence length, the mask keeps the lead byte's value bits. For example, C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9, which is é.
    static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = bytes[0] & leadMask[length];
    for (qsizetype i = 1; i < length; ++i)
        value = (value << 6) | (bytes[i] & 0x3F);
    return value;
}

} // namespace

QString toUnicode(QByteArrayView view)
{
    QString result;
    result.reserve(view.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    const qsizetype size = view.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype length = sequenceLength(bytes + i, size - i);
        if (length == 1) {
            result.append(QChar(char16_t(bytes[i])));
            ++i;
            continue;
        }
        // A code point is computed only for a well-formed sequence; for a malformed one, value is
        // unused.
        const char32_t value = length > 0 ? codePoint(bytes + i, length) : 0;
        // A private-use character that reads like a raw byte or a piece's end is kept as the bytes
        // it was.
        if (length == 0 || rawbyte::isReserved(value)) {
            // A malformed spot costs one byte, so decoding resumes at the very next byte. A
            // reserved character yields all of its bytes, for example three raw-byte characters
            // for a three-byte sequence.
            const qsizetype rawCount = length > 0 ? length : 1;
            for (qsizetype k = 0; k < rawCount; ++k)
                result.append(rawbyte::fromByte(bytes[i + k]));
            i += rawCount;
            continue;
        }
        if (value >= 0x10000) {
            result.append(QChar::highSurrogate(value));
            result.append(QChar::lowSurrogate(value));
        } else {
            result.append(QChar(char16_t(value)));
        }
        i += length;
    }
    return result;
}

std::optional<QByteArray> fromUnicode(QStringView text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        char32_t value = u;
        if (u < 0x80) {
            result.append(char(u));
            continue;
        }
        // A raw-byte character goes out as the single byte it stands for, not as the UTF-8 form of
        // its own code point.
        if (rawbyte::isRawByte(text[i])) {
            result.append(rawbyte::toByte(text[i]));
            continue;
        }
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return std::nullopt;
            value = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
        } else if (QChar::isLowSurrogate(u)) {
            return std::nullopt;
        }
        // The lead byte takes the top bits, and the last continuation byte, appended after this
        // branch for every length, takes the low six. U+00E9 gives C3 A9, and U+4E0A gives E4 B8
        // 8A.
        if (value < 0x800) {
            result.append(char(0xC0 | (value >> 6)));
        } else if (value < 0x10000) {
            result.append(char(0xE0 | (value >> 12)));
            result.append(char(0x80 | ((value >> 6) & 0x3F)));
        } else {
            result.append(char(0xF0 | (value >> 18)));
            result.append(char(0x80 | ((value >> 12) & 0x3F)));
            result.append(char(0x80 | ((value >> 6) & 0x3F)));
        }
        result.append(char(0x80 | (value & 0x3F)));
    }
    return result;
}

qsizetype wholeCharactersLength(QByteArrayView view)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    const qsizetype size = view.size();
    // A lead byte among the last three whose sequence needs more bytes than there are may go on
    // in later bytes. Cutting before it is safe in any case: a lead byte never continues the
    // sequence before it.
    for (qsizetype start = std::max<qsizetype>(0, size - 3); start < size; ++start) {
        const unsigned char lead = bytes[start];
        // The length is judged from the lead byte alone. Continuation bytes and C0/C1 count as 1
        // and never cause a cut, and F5 and above are excluded by the test below. A text ending in
        // E4 B8 is cut before the E4, so size - 2 is returned.
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        if (lead <= 0xF4 && length > size - start)
            return start;
    }
    return size;
}

qsizetype firstMalformedOffset(QByteArrayView view)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    qsizetype i = 0;
    // A sequence cut off by the end of the view also counts as malformed here, because
    // sequenceLength gives 0 for it.
    while (i < view.size() && bytes[i] != 0x1A) {
        const qsizetype length = sequenceLength(bytes + i, view.size() - i);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

} // namespace utf8
