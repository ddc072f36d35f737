#include "text/TextCodec.h"

#include "text/SjisText.h"
#include "text/Utf8Text.h"

namespace textcodec {

QString toUnicode(const QByteArray& bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::utf8 ? utf8::toUnicode(bytes) : sjis::toUnicode(bytes);
}

std::optional<QByteArray> fromUnicode(const QString& text, TextEncoding encoding)
{
    return encoding == TextEncoding::utf8 ? utf8::fromUnicode(text) : sjis::fromUnicode(text);
}

qsizetype wholeCharactersLength(QByteArrayView bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::utf8 ? utf8::wholeCharactersLength(bytes)
                                          : sjis::wholeCharactersLength(bytes);
}

QString encodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Shift-JIS");
}

} // namespace textcodec
