/*
 * Derives the format a file is written in from its source's format and, for a score file, from
 * what the existing file's bytes show. writtenFormat applies its rules in sequence, and each kind
 * of file returns at the first step that settles it. fileStart and lineEndBytes then give the
 * bytes a writer puts at the start of the file and after each line.
 */
#include "text/WriteFormat.h"

#include "text/TextCodec.h"

namespace {

TextFormat scoreLineFormat(TextFormat format, const DetectedFormat* existing)
{
    if (!existing)
        return format;
    // Existing UTF-16, or an existing readable byte encoding with non-ASCII bytes, wins. An
    // ASCII-only or unreadable file keeps the source encoding, unless that is wide, in which case
    // it becomes UTF-8.
    if (textcodec::isWide(existing->encoding)) {
        format.encoding = existing->encoding;
    } else if (!existing->asciiOnly && existing->unreadable == Unreadable::none) {
        format.encoding = existing->encoding;
    } else if (textcodec::isWide(format.encoding)) {
        format.encoding = TextEncoding::utf8;
    }
    // Lines are added after the mark the file already has.
    format.byteOrderMark = false;
    if (existing->lineEnd)
        format.lineEnd = *existing->lineEnd == LineEnd::loneCarriageReturn ? LineEnd::carriageReturn
                                                                           : *existing->lineEnd;
    return format;
}

} // namespace

TextFormat writtenFormat(WrittenFile file, const TextFormat& source, const DetectedFormat* existing)
{
    // The history ignores both its source and any existing file.
    if (file == WrittenFile::history)
        return {TextEncoding::utf8, false, LineEnd::lineFeed};
    TextFormat format = source;
    // A wide file without its mark reads as no text at all.
    if (textcodec::isWide(format.encoding))
        format.byteOrderMark = true;
    // An editor save keeps EUC-JP, a lone CR and a mark on a byte encoding; only the other files
    // are changed by the steps below.
    if (file == WrittenFile::editorSave)
        return format;
    if (format.encoding == TextEncoding::eucJp)
        format.encoding = TextEncoding::utf8;
    // Only UTF-16 needs its mark to be told at all: the program's own files carry none else.
    if (!textcodec::isWide(format.encoding))
        format.byteOrderMark = false;
    if (format.lineEnd == LineEnd::loneCarriageReturn)
        format.lineEnd = LineEnd::carriageReturn;
    if (file == WrittenFile::scoreLine)
        return scoreLineFormat(format, existing);
    return format;
}

QByteArray fileStart(const TextFormat& format)
{
    return format.byteOrderMark ? textcodec::byteOrderMarkOf(format.encoding).toByteArray()
                                : QByteArray();
}

QByteArray lineEndBytes(const TextFormat& format)
{
    QString end = QStringLiteral("\r\n");
    if (format.lineEnd == LineEnd::lineFeed)
        end = QStringLiteral("\n");
    else if (format.lineEnd == LineEnd::loneCarriageReturn)
        end = QStringLiteral("\r");
    // The line end is encoded like any other text, so UTF-16 LE gives 0D 00 0A 00 for CR LF. If
    // encoding fails, the result is an empty array.
    return textcodec::fromUnicode(end, format.encoding).value_or(QByteArray());
}

bool carriesRawBytes(const TextFormat& format, TextEncoding readIn)
{
    switch (format.encoding) {
    case TextEncoding::shiftJis:
    case TextEncoding::utf8:
        return true;
    case TextEncoding::eucJp:
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
        break;
    }
    // For EUC-JP and UTF-16, raw bytes are carried only when the text was read in that same
    // encoding.
    return format.encoding == readIn;
}
