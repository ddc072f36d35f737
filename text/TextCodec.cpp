/*
 * Sends each text operation to the converter of the file's encoding: UTF-8, EUC-JP and the two
 * UTF-16 byte orders go to their own modules, and Shift-JIS is reached by breaking out of each
 * switch, so any value no case names is handled as Shift-JIS. Both UTF-16 cases share one
 * converter and pass the byte order as a flag. drillBytes chains toUnicode with utf8::fromUnicode
 * to give the drill its words.
 */
#include "text/TextCodec.h"

#include "text/EucJpText.h"
#include "text/SjisText.h"
#include "text/Utf16Text.h"
#include "text/Utf8Text.h"

namespace textcodec {

QString toUnicode(const QByteArray& bytes, TextEncoding encoding)
{
    // Shift-JIS breaks out rather than returning, so it and any unlisted value reach the final
    // return.
    switch (encoding) {
    case TextEncoding::utf8:
        return utf8::toUnicode(bytes);
    case TextEncoding::eucJp:
        return eucjp::toUnicode(bytes);
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
        // utf16be passes true and utf16le false; the same flag chooses the byte order in each
        // UTF-16 call of this file.
        return utf16::toUnicode(bytes, encoding == TextEncoding::utf16be);
    case TextEncoding::shiftJis:
        break;
    }
    return sjis::toUnicode(bytes);
}

std::optional<QByteArray> fromUnicode(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8:
        return utf8::fromUnicode(text);
    case TextEncoding::eucJp:
        return eucjp::fromUnicode(text);
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
        return utf16::fromUnicode(text, encoding == TextEncoding::utf16be);
    case TextEncoding::shiftJis:
        break;
    }
    return sjis::fromUnicode(text);
}

qsizetype wholeCharactersLength(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8:
        return utf8::wholeCharactersLength(bytes);
    case TextEncoding::eucJp:
        return eucjp::wholeCharactersLength(bytes);
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
        return utf16::wholeCharactersLength(bytes, encoding == TextEncoding::utf16be);
    case TextEncoding::shiftJis:
        break;
    }
    return sjis::wholeCharactersLength(bytes);
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::eucJp:
        return QStringLiteral("EUC-JP");
    case TextEncoding::utf16le:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::utf16be:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::shiftJis:
        break;
    }
    return QStringLiteral("Shift-JIS");
}

QByteArrayView byteOrderMarkOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8:
        return byteOrderMark;
    case TextEncoding::utf16le:
        return QByteArrayView("\xFF\xFE", 2);
    case TextEncoding::utf16be:
        return QByteArrayView("\xFE\xFF", 2);
    // Shift-JIS and EUC-JP have no mark, so the view comes back empty.
    default:
        return {};
    }
}

bool isWide(TextEncoding encoding)
{
    return encoding == TextEncoding::utf16le || encoding == TextEncoding::utf16be;
}

QByteArray drillBytes(const QByteArray& bytes, TextEncoding encoding)
{
    // These two are already in a form the drill reads, so the bytes pass through unchanged.
    if (encoding == TextEncoding::shiftJis || encoding == TextEncoding::utf8)
        return bytes;
    // Raw bytes of the file go on as raw bytes: utf8::fromUnicode writes them back as single
    // bytes, which no UTF-8 character begins with, so they show as what they were.
    return utf8::fromUnicode(toUnicode(bytes, encoding)).value_or(QByteArray());
}

} // namespace textcodec
