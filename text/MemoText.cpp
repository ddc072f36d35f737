/*
 * Converts between a file's bytes and the text area's document in both directions. DocumentBuilder
 * decodes incoming bytes, holding back a cut-off character in carry. It splits each line into
 * pieces of at most longestPiece characters joined by the continuation mark, and gathers Shift-JIS
 * rewritten codes and foreign line ends, which flush writes as character and block format
 * properties. DocumentEncoder reads those properties back, walks the document's raw text a stretch
 * at a time, restores each line end and recorded code, and records the first character it cannot
 * write. lineForDisplay and fileLines apply the same rules to single lines.
 */
#include "text/MemoText.h"

#include "text/RawByte.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "text/Utf8Text.h"
#include "text/WriteFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <utility>

namespace memotext {
namespace {

// The mark stands only in the document: encodeSome, checkWellFormed and fileLines drop it, so it
// never reaches the file.
constexpr QChar mark(rawbyte::continuation);

// Characters the text area's own insertion takes as the end of a paragraph; a file's character
// of that kind would come back as a line end.
bool endsParagraph(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// needsRawForm also serves as the quick scan that lets displayText hand back text needing no
// change.
bool needsRawForm(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x1A) || endsParagraph(c);
}

// The text as shown: characters the text area would not keep as they are become the raw bytes
// they were read from. Only UTF-8 has those of more than one byte, and only Shift-JIS has
// rewritten codes, whose positions therefore never move.
QString displayText(QString text, TextEncoding encoding)
{
    if (std::none_of(text.cbegin(), text.cend(), needsRawForm))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (QChar c : text) {
        if (!needsRawForm(c)) {
            shown += c;
            continue;
        }
        // The character is encoded again to recover its bytes. When fromUnicode fails, only the
        // low byte of its code is kept, so U+FDD0 would become the single byte 0xD0.
        const QByteArray bytes =
            textcodec::fromUnicode(QString(c), encoding).value_or(QByteArray(1, char(c.unicode())));
        for (char byte : bytes)
            shown += rawbyte::fromByte(static_cast<unsigned char>(byte));
    }
    return shown;
}

// Counts UTF-16 units. The result is 2 only for a complete surrogate pair, so a lone high
// surrogate counts as 1 and a walk still moves forward.
qsizetype characterLength(const QString& text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
               ? 2
               : 1;
}

// Counts the bytes the encoder wrote for the character at i. A raw byte is its one byte, a
// surrogate pair is 4, and others are 2 below U+0800 and 3 above, so 'é' (U+00E9) gives 2 and a
// lone surrogate gives 3.
qsizetype utf8Size(const QString& text, qsizetype i)
{
    const char16_t u = text.at(i).unicode();
    if (u < 0x80 || rawbyte::isRawByte(text.at(i)))
        return 1;
    if (characterLength(text, i) == 2)
        return 4;
    return u < 0x800 ? 2 : 3;
}

} // namespace

QString lineForDisplay(const QByteArray& line, TextEncoding encoding)
{
    return displayText(textcodec::toUnicode(line, encoding), encoding);
}

bool isRawByte(QChar character)
{
    return rawbyte::isRawByte(character);
}

bool isContinuation(QChar character)
{
    return character == mark;
}

// Anything but a lone CR or a lone LF, an empty view included, counts as CR LF.
ReadLineEnd readLineEnd(QByteArrayView end)
{
    if (end == QByteArrayView("\r"))
        return ReadLineEnd::cr;
    if (end == QByteArrayView("\n"))
        return ReadLineEnd::lf;
    return ReadLineEnd::crLf;
}

// carriageReturn means CR LF here; only loneCarriageReturn gives a bare CR.
ReadLineEnd ownLineEnd(const TextFormat& format)
{
    switch (format.lineEnd) {
    case LineEnd::lineFeed:
        return ReadLineEnd::lf;
    case LineEnd::loneCarriageReturn:
        return ReadLineEnd::cr;
    case LineEnd::carriageReturn:
        break;
    }
    return ReadLineEnd::crLf;
}

DocumentBuilder::DocumentBuilder(QTextDocument& document, TextEncoding encoding)
    : document(document), encoding(encoding)
{
}

// This constructor takes ownEnd from the format. The encoding-only one keeps the CR LF default, so
// every other end is recorded in otherEnds.
DocumentBuilder::DocumentBuilder(QTextDocument& document, const TextFormat& format)
    : document(document), encoding(format.encoding), ownEnd(ownLineEnd(format))
{
}

// Only the prefix made of whole characters is decoded. A chunk ending in the first byte of a
// two-byte character leaves that byte in carry, and the next call puts it in front of the new
// bytes.
void DocumentBuilder::addToLine(QByteArrayView bytes)
{
    carry.append(bytes);
    const qsizetype whole = textcodec::wholeCharactersLength(carry, encoding);
    if (whole == 0)
        return;
    const QByteArray part = carry.left(whole);
    carry.remove(0, whole);
    QList<std::pair<qsizetype, quint16>> found;
    if (encoding == TextEncoding::shiftJis)
        sjis::findRewrittenCodes(part, [&](qsizetype index, quint16 code) {
            found.append({index, code});
        });
    addText(displayText(textcodec::toUnicode(part, encoding), encoding), found);
}

// pieceLength carries over between calls, so a line fed in many parts still breaks every
// longestPiece characters. With pieceLength 1000 and 100 new characters, 24 are taken, then a mark
// and a newline open a piece for the other 76.
void DocumentBuilder::addText(const QString& decoded,
                              const QList<std::pair<qsizetype, quint16>>& found)
{
    qsizetype from = 0;
    qsizetype nextFound = 0;
    while (from < decoded.size()) {
        // The newline after the mark makes a new block, so blocks counts it; endLine's block
        // numbers then match the document's.
        if (pieceLength == longestPiece) {
            text += mark;
            text += QLatin1Char('\n');
            ++blocks;
            pieceLength = 0;
        }
        qsizetype take = std::min(longestPiece - pieceLength, decoded.size() - from);
        // A piece never ends between the two halves of a character beyond the BMP.
        if (from + take < decoded.size() && decoded.at(from + take - 1).isHighSurrogate())
            --take;
        // take is 0 only when one slot was left and a high surrogate stands there. Marking the
        // piece full closes it early, so the pair goes whole into the next piece.
        if (take == 0) {
            pieceLength = longestPiece;
            continue;
        }
        // Each code index is relative to decoded and is moved to text's position where this slice
        // lands. With text.size() 10 and from 24, a code at 30 is stored at 16. Codes past the
        // slice wait for the next pass.
        for (; nextFound < found.size() && found[nextFound].first < from + take; ++nextFound)
            codes.append({text.size() + found[nextFound].first - from, found[nextFound].second});
        text += QStringView(decoded).sliced(from, take);
        pieceLength += take;
        from += take;
    }
}

void DocumentBuilder::addCarry()
{
    if (carry.isEmpty())
        return;
    // What waited for more of its character is all there is of it.
    const QByteArray rest = std::exchange(carry, QByteArray());
    QList<std::pair<qsizetype, quint16>> found;
    if (encoding == TextEncoding::shiftJis)
        sjis::findRewrittenCodes(rest, [&](qsizetype index, quint16 code) {
            found.append({index, code});
        });
    addText(displayText(textcodec::toUnicode(rest, encoding), encoding), found);
}

void DocumentBuilder::endLine(ReadLineEnd end)
{
    // The carry goes in first, so the line's last bytes come before its newline. After the
    // increment, blocks names the following line's block, which is where a foreign end is
    // recorded.
    addCarry();
    text += QLatin1Char('\n');
    ++blocks;
    // The end is kept by the line after it: joining two lines removes the end between them and
    // leaves the second line's end where it was; breaking a line repeats the end before it.
    if (end != ownEnd)
        otherEnds.append({blocks, end});
    // The next line starts a fresh piece.
    pieceLength = 0;
}

void DocumentBuilder::endText()
{
    addCarry();
}

// Inserts the gathered text at the document's end in runs. Text between codes goes in with a plain
// format, and each coded character goes in alone with readCodeProperty set. The walk relies on
// codes being ascending, which addText's appending order gives.
void DocumentBuilder::flush()
{
    if (text.isEmpty())
        return;
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat plain;
    qsizetype from = 0;
    for (const auto& [position, code] : std::as_const(codes)) {
        if (position > from)
            cursor.insertText(text.sliced(from, position - from), plain);
        QTextCharFormat kept;
        kept.setProperty(readCodeProperty, int(code));
        cursor.insertText(text.sliced(position, 1), kept);
        from = position + 1;
    }
    if (from < text.size())
        cursor.insertText(text.sliced(from), plain);
    text.clear();
    codes.clear();
    // Line ends are applied only after the text is in, because the block an end names exists only
    // once its newline is inserted. The numbers count from the builder's first block, so they hold
    // only for a document that was empty.
    for (const auto& [number, end] : std::as_const(otherEnds)) {
        QTextCursor line(document.findBlockByNumber(number));
        QTextBlockFormat format = line.blockFormat();
        format.setProperty(lineEndProperty, int(end));
        line.setBlockFormat(format);
    }
    otherEnds.clear();
}

DocumentEncoder::DocumentEncoder(const QTextDocument& document, const TextFormat& format,
                                 bool ownLineEnds, std::optional<TextEncoding> readIn)
    : raw(document.toRawText()), format(format),
      rawBytesCarried(carriesRawBytes(format, readIn.value_or(format.encoding)))
{
    // When ownLineEnds is false, otherEnds stays empty and every line gets the format's end.
    // Otherwise blocks are walked in order, keeping otherEnds sorted for lineEndAfter's search.
    if (ownLineEnds) {
        const QList<QTextFormat> formats = document.allFormats();
        const bool anyEnd = std::any_of(formats.begin(), formats.end(), [](const QTextFormat& f) {
            return f.hasProperty(lineEndProperty);
        });
        for (QTextBlock b = document.begin(); anyEnd && b.isValid(); b = b.next()) {
            const QVariant end = b.blockFormat().property(lineEndProperty);
            if (end.isValid())
                otherEnds.append({b.blockNumber(), ReadLineEnd(end.toInt())});
        }
    }
    // Only Shift-JIS characters carry a code of their own, and only files that had such
    // characters have a format with one, so the walk through every fragment is rare.
    const QList<QTextFormat> formats = document.allFormats();
    const bool anyCode = std::any_of(formats.begin(), formats.end(), [](const QTextFormat& f) {
        return f.hasProperty(readCodeProperty);
    });
    // Codes are honoured only when writing Shift-JIS; in any other encoding those characters are
    // encoded like any other.
    if (anyCode && format.encoding == TextEncoding::shiftJis) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QVariant code = fragment.charFormat().property(readCodeProperty);
                if (!code.isValid())
                    continue;
                // Every character of a coded fragment gets its own entry at its document position,
                // which is its index in raw. Walking fragments in order leaves codes ascending.
                for (int k = 0; k < fragment.length(); ++k)
                    codes.append({fragment.position() + k, quint16(code.toInt())});
            }
        }
    }
    if (format.byteOrderMark)
        bytes.append(textcodec::byteOrderMarkOf(format.encoding));
    headerSize = bytes.size();
    // Room for about 1.5 bytes per character: 1000 characters reserve headerSize plus 1500.
    bytes.reserve(headerSize + raw.size() + raw.size() / 2);
}

bool DocumentEncoder::encodeSome(qsizetype budget)
{
    if (failure || next >= raw.size())
        return false;
    // The stretch is at least one character, and is extended by one so a surrogate pair is not
    // split. For example, with next 0, budget 100 and a high surrogate at 99, end becomes 101.
    qsizetype end = std::min(raw.size(), next + std::max<qsizetype>(1, budget));
    if (end < raw.size() && raw.at(end - 1).isHighSurrogate())
        ++end;
    const int lineAtStart = line;
    // The stretch as the file has it, line ends in place and marks gone, converted in one go; a
    // character with a code of its own is put in between.
    QString text;
    text.reserve(end - next + (end - next) / 16);
    qsizetype runStart = next;
    const auto encodeText = [&] {
        // A raw byte fails the stretch when the target encoding cannot carry it.
        if (!rawBytesCarried && std::any_of(text.cbegin(), text.cend(), rawbyte::isRawByte))
            return false;
        auto encoded = textcodec::fromUnicode(text, format.encoding);
        text.clear();
        if (!encoded)
            return false;
        bytes.append(*encoded);
        return true;
    };
    bool ok = true;
    for (qsizetype i = next; i < end && ok; ++i) {
        const QChar c = raw.at(i);
        while (nextCode < codes.size() && codes[nextCode].first < i)
            ++nextCode;
        // nextCode only moves forward, since i keeps growing across calls.
        const bool hasCode = nextCode < codes.size() && codes[nextCode].first == i;
        if (c != QChar::ParagraphSeparator && c != mark && !hasCode)
            continue;
        text += QStringView(raw).sliced(runStart, i - runStart);
        runStart = i + 1;
        if (c == QChar::ParagraphSeparator) {
            // The document's raw text separates its lines by paragraph separators, which no
            // typed or read character can be. One after a mark joins two pieces of a line.
            if (i == 0 || raw.at(i - 1) != mark) {
                text += lineEndAfter(block);
                ++line;
            }
            // block advances at every separator but line only at a real line end, so after a
            // joined piece block runs ahead of line.
            ++block;
        } else if (hasCode) {
            const QByteArray read = sjis::codeBytes(codes[nextCode].second);
            // The recorded code is used only while it still decodes to the character standing
            // there; otherwise the character is encoded normally. The pending run is converted
            // first so the bytes stay in order.
            if (sjis::toUnicode(read) == QString(c)) {
                ok = encodeText();
                bytes.append(read);
            } else {
                text += c;
            }
        }
    }
    text += QStringView(raw).sliced(runStart, end - runStart);
    if (!ok || !encodeText()) {
        // The culprit is searched from next with the line count as it was when the stretch began.
        // next stays where it was, so done() reports only the stretches finished before.
        failure = findUnencodable(next, end, lineAtStart);
        return false;
    }
    next = end;
    if (next < raw.size())
        return true;
    // With a byte-order mark the file reads back as UTF-8 whatever follows it.
    if (format.encoding == TextEncoding::utf8 && !format.byteOrderMark)
        checkWellFormed();
    return false;
}

// otherEnds is sorted by block number, so lower_bound finds the entry for the next block. With the
// one entry {3, lf}, lineEndAfter(2) gives "\n" and every other block gives the format's own end.
QLatin1String DocumentEncoder::lineEndAfter(int blockNumber) const
{
    ReadLineEnd end = ownLineEnd(format);
    const int next = blockNumber + 1;
    const auto it = std::lower_bound(
        otherEnds.begin(), otherEnds.end(), next,
        [](const std::pair<int, ReadLineEnd>& entry, int number) { return entry.first < number; });
    if (it != otherEnds.end() && it->first == next)
        end = it->second;
    switch (end) {
    case ReadLineEnd::cr:
        return QLatin1String("\r");
    case ReadLineEnd::lf:
        return QLatin1String("\n");
    case ReadLineEnd::crLf:
        break;
    }
    return QLatin1String("\r\n");
}

Unencodable DocumentEncoder::findUnencodable(qsizetype from, qsizetype to, int lineAtFrom) const
{
    int lineOfChar = lineAtFrom;
    // Counts lines as encodeSome does and skips the mark. A raw byte fails when raw bytes are not
    // carried; any other character fails when fromUnicode rejects it.
    for (qsizetype i = from; i < to; i += characterLength(raw, i)) {
        const QChar c = raw.at(i);
        if (c == QChar::ParagraphSeparator) {
            if (i == 0 || raw.at(i - 1) != mark)
                ++lineOfChar;
            continue;
        }
        const QString character = raw.mid(i, characterLength(raw, i));
        const bool unwritable = rawbyte::isRawByte(c)
                                    ? !rawBytesCarried
                                    : !textcodec::fromUnicode(character, format.encoding);
        if (c != mark && unwritable)
            return {lineOfChar, int(i), character};
    }
    // When no single character fails on its own, the stretch's start is reported with an empty
    // character.
    return {lineOfChar, int(from), QString()};
}

void DocumentEncoder::checkWellFormed()
{
    const qsizetype malformed =
        utf8::firstMalformedOffset(QByteArrayView(bytes).sliced(headerSize));
    // A negative offset means the bytes after the header are well formed.
    if (malformed < 0)
        return;
    // Walk the text again, counting the bytes each character gave, to the one that broke it.
    qsizetype offset = 0;
    int lineOfChar = 0;
    int blockOfChar = 0;
    // Rebuilds the byte count of the body: marks add nothing, a separator adds its line end unless
    // it joins pieces, and other characters add utf8Size. After 'a', 'b' and 'é' the offset is 4,
    // so a malformed offset 4 blames the next character, which brings it to 5.
    for (qsizetype i = 0; i < raw.size(); i += characterLength(raw, i)) {
        const QChar c = raw.at(i);
        if (c == mark)
            continue;
        if (c == QChar::ParagraphSeparator) {
            ++blockOfChar;
            if (i > 0 && raw.at(i - 1) == mark)
                continue;
            offset += lineEndAfter(blockOfChar - 1).size();
            ++lineOfChar;
            continue;
        }
        offset += utf8Size(raw, i);
        if (offset > malformed) {
            failure = Unencodable{lineOfChar, int(i), raw.mid(i, characterLength(raw, i))};
            return;
        }
    }
}

std::variant<QByteArray, Unencodable> documentBytes(const QTextDocument& document,
                                                    const TextFormat& format, bool ownLineEnds,
                                                    std::optional<TextEncoding> readIn)
{
    DocumentEncoder encoder(document, format, ownLineEnds, readIn);
    // With the largest budget the first call covers the whole text, so the loop ends after it.
    while (encoder.encodeSome(std::numeric_limits<qsizetype>::max())) {
    }
    if (encoder.failed())
        return encoder.unencodable();
    return encoder.takeBytes();
}

QStringList fileLines(const QTextDocument& document)
{
    QStringList lines;
    QString line;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        // A block ending in the mark is a piece and is joined to the next block; marks anywhere in
        // it are removed. The last block always ends a line.
        const bool continues = !text.isEmpty() && text.back() == mark;
        text.remove(mark);
        line += text;
        if (continues && block.next().isValid())
            continue;
        lines << std::exchange(line, QString());
    }
    // Blocks "a", "b" and "" from "a\nb\n" give the lines a and b. An empty document gives no
    // lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace memotext
