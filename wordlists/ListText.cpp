#include "wordlists/ListText.h"

#include "text/LineBreaks.h"
#include "text/TextCodec.h"

#include <optional>
#include <utility>

namespace wordlists {

namespace {

struct Decoded
{
    // Held, so the buffer compared by address cannot be freed and reused meanwhile.
    QByteArray bytes;
    ListText text;
};

// The reading in progress on this thread, if a DecodedOnce lives.
thread_local std::optional<Decoded>* decodedOnce = nullptr;

ListText decode(const QByteArray& bytes);

} // namespace

DecodedOnce::DecodedOnce() : owner(decodedOnce == nullptr)
{
    if (owner)
        decodedOnce = new std::optional<Decoded>();
}

DecodedOnce::~DecodedOnce()
{
    if (owner)
        delete std::exchange(decodedOnce, nullptr);
}

ListText decodeListText(const QByteArray& bytes)
{
    if (!decodedOnce)
        return decode(bytes);
    std::optional<Decoded>& cached = *decodedOnce;
    if (!cached || cached->bytes.constData() != bytes.constData() ||
        cached->bytes.size() != bytes.size())
        cached = Decoded{bytes, decode(bytes)};
    return cached->text;
}

namespace {

ListText decode(const QByteArray& bytes)
{
    ListText result;
    result.format = detectFormat(bytes);
    if (result.format.unreadable != Unreadable::none)
        return result;
    const TextEncoding encoding = result.format.encoding;
    const qsizetype mark =
        result.format.byteOrderMark ? textcodec::byteOrderMarkOf(encoding).size() : 0;
    result.wordEncoding =
        encoding == TextEncoding::shiftJis ? TextEncoding::shiftJis : TextEncoding::utf8;
    // In UTF-16 the end-of-file character is a code unit, so the cut comes after the conversion;
    // converted, it is the byte 0x1A as in every other encoding.
    QByteArray text = textcodec::drillBytes(bytes.sliced(mark), encoding);
    const qsizetype stop = text.indexOf('\x1A');
    if (stop >= 0)
        text.truncate(stop);
    // U+FEFF is a mark in UTF-8 whatever the encoding was; it never occurs in Shift-JIS text.
    if (result.wordEncoding == TextEncoding::utf8)
        text.replace(textcodec::byteOrderMark, QByteArrayView());
    result.text = std::move(text);
    return result;
}

} // namespace

QList<QByteArray> splitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == '\r' && i + 1 < size && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

WordList textList(const ListText& text)
{
    WordList list;
    if (text.format.unreadable != Unreadable::none) {
        list.problem = ListProblem::notText;
        list.unreadable = text.format.unreadable;
        return list;
    }
    list.wordEncoding = text.wordEncoding;
    list.fileFormat = text.format.withDefaults();
    return list;
}

QByteArray withoutLineBreaks(QByteArray field)
{
    return linebreaks::withoutLineBreaks(field);
}

bool hasExtension(const ListFile& file, const char* extension)
{
    return file.path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

} // namespace wordlists
