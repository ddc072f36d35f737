/*
 * Re-reads a file's format for an encoding the user picked. choiceApplies refuses the choice only
 * when detection found a byte-order mark and that mark belongs to a different encoding.
 * formatInEncoding decodes the first bytes in the chosen encoding to find the mark, the first line
 * end and any undecodable bytes again. It keeps detection's ASCII-only and zero-byte findings only
 * for byte encodings without a mark.
 */
#include "text/EncodingChoice.h"

#include "text/RawByte.h"
#include "text/TextCodec.h"

#include <QRegularExpression>
#include <algorithm>

bool choiceApplies(const DetectedFormat& detected, TextEncoding chosen)
{
    return !detected.byteOrderMark || detected.encoding == chosen;
}

DetectedFormat formatInEncoding(QByteArrayView head, TextEncoding chosen,
                                const DetectedFormat& detected)
{
    DetectedFormat format;
    format.encoding = chosen;
    const QByteArrayView mark = textcodec::byteOrderMarkOf(chosen);
    format.byteOrderMark = !mark.isEmpty() && head.startsWith(mark);
    if (format.byteOrderMark)
        head = head.sliced(mark.size());
    const bool wide = textcodec::isWide(chosen);
    // A wide encoding or a mark means the file is never ASCII-only, whatever detection said.
    format.asciiOnly = detected.asciiOnly && !wide && !format.byteOrderMark;
    // The last character may be cut off by the end of the piece: it is no evidence.
    const QByteArray whole =
        head.first(textcodec::wholeCharactersLength(head, chosen)).toByteArray();
    const QString text = textcodec::toUnicode(whole, chosen);
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    // "\n" first gives lineFeed, "\r\n" gives carriageReturn, and a "\r" followed by anything else
    // gives loneCarriageReturn.
    if (end >= 0) {
        if (text.at(end) == QLatin1Char('\n'))
            format.lineEnd = LineEnd::lineFeed;
        else if (end + 1 < text.size() && text.at(end + 1) == QLatin1Char('\n'))
            format.lineEnd = LineEnd::carriageReturn;
        else
            format.lineEnd = LineEnd::loneCarriageReturn;
    }
    // In UTF-16, zero bytes are half of every ASCII character, so they only count as binary in
    // byte encodings.
    const bool zeroByte = !wide && detected.unreadable == Unreadable::binary;
    if (zeroByte)
        format.unreadable = Unreadable::binary;
    else if (std::any_of(text.cbegin(), text.cend(), rawbyte::isRawByte))
        format.unreadable = Unreadable::undecodable;
    return format;
}
