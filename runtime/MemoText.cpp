#include "runtime/MemoText.h"

#include "runtime/SjisText.h"

#include <QTextBlock>
#include <QTextDocument>

namespace memotext {
namespace {

constexpr char16_t lineFeedMark = sjis::rawByteBase + 0x0A;

Unencodable findUnencodable(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (sjis::fromUnicode(text))
            continue;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                                      text.at(i + 1).isLowSurrogate())
                                         ? 2
                                         : 1;
            const QString character = text.mid(i, length);
            if (!sjis::fromUnicode(character))
                return {block.blockNumber(), int(i), character};
            i += length;
        }
    }
    return {};
}

} // namespace

QString lineForDisplay(const QByteArray& line)
{
    QString text = sjis::toUnicode(line);
    text.replace(QLatin1Char('\n'), QChar(lineFeedMark));
    return text;
}

bool isRawByte(QChar character)
{
    return character.unicode() >= sjis::rawByteBase &&
           character.unicode() <= sjis::rawByteBase + 0xFF;
}

std::variant<QByteArray, Unencodable> documentBytes(const QTextDocument& document)
{
    // The document's raw text separates its lines by paragraph separators, which no typed or
    // read character can be; each becomes the file's line end.
    const QString raw = document.toRawText();
    QString text;
    text.reserve(raw.size() + document.blockCount());
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == QChar::ParagraphSeparator) {
            text.append(QStringView(raw).sliced(lineStart, i - lineStart));
            text.append(QLatin1String("\r\n"));
            lineStart = i + 1;
        }
    }
    text.append(QStringView(raw).sliced(lineStart));
    if (auto bytes = sjis::fromUnicode(text))
        return std::move(*bytes);
    return findUnencodable(document);
}

} // namespace memotext
