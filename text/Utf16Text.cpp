/*
 * Converts UTF-16 bytes in either byte order to a QString and back without losing any byte. A code
 * unit that cannot stand as itself (a lone surrogate or a character rawbyte reserves) and an odd
 * last byte become raw-byte characters, one per byte. fromUnicode turns those back into the same
 * bytes. wholeCharactersLength tells a caller reading in pieces where to cut, so that no surrogate
 * pair is split between two toUnicode calls.
 */
#include "text/Utf16Text.h"

#include "text/RawByte.h"

namespace utf16 {
namespace {

char16_t unitAt(const unsigned char* bytes, bool bigEndian)
{
    // The byte order decides which byte is the high one: bytes 0A 4E give U+4E0A read
    // little-endian and U+0A4E read big-endian.
    return bigEndian ? char16_t(bytes[0] << 8 | bytes[1]) : char16_t(bytes[1] << 8 | bytes[0]);
}

void appendUnit(QByteArray& bytes, char16_t unit, bool bigEndian)
{
    const char high = char(unit >> 8);
    const char low = char(unit & 0xFF);
    bytes.append(bigEndian ? high : low);
    bytes.append(bigEndian ? low : high);
}

void appendRaw(QString& text, const unsigned char* bytes, qsizetype count)
{
    for (qsizetype k = 0; k < count; ++k)
        text.append(rawbyte::fromByte(bytes[k]));
}

} // namespace

QString toUnicode(QByteArrayView view, bool bigEndian)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
    const qsizetype size = view.size();
    QString result;
    result.reserve(size / 2 + 1);
    qsizetype i = 0;
    while (i + 1 < size) {
        const char16_t unit = unitAt(bytes + i, bigEndian);
        // A pair is taken only when all four of its bytes are there; a high surrogate in the last
        // two or three bytes falls through to the raw path below.
        if (QChar::isHighSurrogate(unit) && i + 3 < size &&
            QChar::isLowSurrogate(unitAt(bytes + i + 2, bigEndian))) {
            result.append(QChar(unit));
            result.append(QChar(unitAt(bytes + i + 2, bigEndian)));
            i += 4;
            continue;
        }
        // Each of the unit's two bytes becomes its own raw-byte character, in file order, so
        // fromUnicode writes them back exactly as read.
        if (QChar::isSurrogate(unit) || rawbyte::isReserved(unit))
            appendRaw(result, bytes + i, 2);
        else
            result.append(QChar(unit));
        i += 2;
    }
    // An odd size leaves one byte over: 5 bytes give two code units and one raw byte.
    if (i < size)
        appendRaw(result, bytes + i, 1);
    return result;
}

std::optional<QByteArray> fromUnicode(const QString& text, bool bigEndian)
{
    QByteArray result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (rawbyte::isRawByte(c)) {
            result.append(rawbyte::toByte(c));
            continue;
        }
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return std::nullopt;
            appendUnit(result, c.unicode(), bigEndian);
            // The ++i consumes the low half here, so the loop does not meet it again as a lone low
            // surrogate.
            appendUnit(result, text.at(++i).unicode(), bigEndian);
            continue;
        }
        if (c.isLowSurrogate())
            return std::nullopt;
        appendUnit(result, c.unicode(), bigEndian);
    }
    return result;
}

qsizetype wholeCharactersLength(QByteArrayView view, bool bigEndian)
{
    // Rounds down to whole code units (7 bytes give 6), then leaves out a final high surrogate,
    // since its low half may start the next piece: 8 bytes ending in D83D give 6.
    qsizetype whole = view.size() & ~qsizetype(1);
    if (whole >= 2) {
        const auto* last = reinterpret_cast<const unsigned char*>(view.data()) + whole - 2;
        if (QChar::isHighSurrogate(unitAt(last, bigEndian)))
            whole -= 2;
    }
    return whole;
}

} // namespace utf16
