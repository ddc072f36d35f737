/*
 * Converts between the text area's document and a file's bytes. Reading decodes a line and turns
 * any line feed, carriage return and 0x1A inside it into raw-byte characters. Saving joins the
 * blocks with the format's line end and encodes them. When that fails, the blocks are walked again
 * to find the first character to blame: for an unencodable text by encoding one character at a
 * time, and for malformed UTF-8 by adding up encoded byte counts until the bad offset is passed.
 */
#include "runtime/MemoText.h"

#include "runtime/RawByte.h"
#include "runtime/TextCodec.h"
#include "runtime/Utf8Text.h"

#include <QTextBlock>
#include <QTextDocument>

namespace memotext {
namespace {

// A valid surrogate pair counts as one character of length 2; a lone surrogate, even at the end of
// the text, counts as length 1.
qsizetype characterLength(const QString& text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
               ? 2
               : 1;
}

Unencodable findUnencodable(const QTextDocument& document, TextEncoding encoding)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // A block that encodes whole has no culprit, so the character-by-character search runs
        // only in the block that fails.
        if (textcodec::fromUnicode(text, encoding))
            continue;
        for (qsizetype i = 0; i < text.size(); i += characterLength(text, i)) {
            const QString character = text.mid(i, characterLength(text, i));
            if (!textcodec::fromUnicode(character, encoding))
                return {block.blockNumber(), int(i), character};
        }
    }
    return {};
}

// The raw byte at which a UTF-8 text stops being well formed.
Unencodable findMalformingByte(const QTextDocument& document, qsizetype malformedOffset,
                               const TextFormat& format)
{
    // Byte offsets include the byte-order mark, matching the offset documentBytes passes, which
    // already has 3 added when the mark is present.
    qsizetype offset = format.byteOrderMark ? textcodec::byteOrderMark.size() : 0;
    // Each block is followed by its line end: with a mark, a block "ab" and line feeds, the next
    // block starts at byte 3 + 2 + 1 = 6.
    const qsizetype lineEndSize = format.lineEnd == LineEnd::lineFeed ? 1 : 2;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // A block that has no UTF-8 form counts as zero bytes here.
        const qsizetype size = utf8::fromUnicode(text).value_or(QByteArray()).size();
        // Only the block whose byte range holds the offset is searched character by character.
        if (malformedOffset < offset + size) {
            for (qsizetype i = 0; i < text.size(); i += characterLength(text, i)) {
                const QString character = text.mid(i, characterLength(text, i));
                offset += utf8::fromUnicode(character).value_or(QByteArray()).size();
                // The first character whose bytes reach past the offset is the one holding the
                // malformed byte.
                if (offset > malformedOffset)
                    return {block.blockNumber(), int(i), character};
            }
        }
        offset += size + lineEndSize;
    }
    return {};
}

} // namespace

QString lineForDisplay(const QByteArray& line, TextEncoding encoding)
{
    QString text = textcodec::toUnicode(line, encoding);
    for (QChar& c : text) {
        // A carriage return decoded inside a line, for example, becomes the raw-byte character
        // 0xF70D, which the text area does not treat as a break.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x1A))
            c = rawbyte::fromByte(static_cast<unsigned char>(c.unicode()));
    }
    return text;
}

bool isRawByte(QChar character)
{
    return rawbyte::isRawByte(character);
}

std::variant<QByteArray, Unencodable> documentBytes(const QTextDocument& document,
                                                    const TextFormat& format)
{
    // The document's raw text separates its lines by paragraph separators, which no typed or
    // read character can be; each becomes the file's line end.
    const QString raw = document.toRawText();
    const QLatin1String lineEnd(format.lineEnd == LineEnd::lineFeed ? "\n" : "\r\n");
    QString text;
    // The extra room per block covers the second byte of a CR LF line end.
    text.reserve(raw.size() + document.blockCount());
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == QChar::ParagraphSeparator) {
            text.append(QStringView(raw).sliced(lineStart, i - lineStart));
            text.append(lineEnd);
            lineStart = i + 1;
        }
    }
    text.append(QStringView(raw).sliced(lineStart));
    auto bytes = textcodec::fromUnicode(text, format.encoding);
    if (!bytes)
        return findUnencodable(document, format.encoding);
    if (format.encoding == TextEncoding::utf8) {
        // A negative offset means the bytes are well formed.
        const qsizetype malformed = utf8::firstMalformedOffset(*bytes);
        if (malformed >= 0)
            return findMalformingByte(document, malformed + (format.byteOrderMark ? 3 : 0), format);
        // The mark is prepended here only for UTF-8; other encodings get no mark at this point.
        if (format.byteOrderMark)
            bytes->prepend(textcodec::byteOrderMark.data(), textcodec::byteOrderMark.size());
    }
    return std::move(*bytes);
}

} // namespace memotext
