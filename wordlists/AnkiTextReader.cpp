/*
 * Reads word lists written as delimited text, optionally opened by `#key:value` header lines.
 * takes decides from the first line whether a file is such a list. read decodes the text, applies
 * the header lines at its start, splits the rest into CSV records, and makes the first two kept
 * columns of each record into the two sides of a pair. Header lines set the separator, whether
 * fields are HTML, and which columns to skip. The sides are then encoded in the list's encoding,
 * or in UTF-8 when any side cannot be.
 */
#include "wordlists/AnkiTextReader.h"

#include "text/TextCodec.h"
#include "wordlists/CsvReader.h"
#include "wordlists/FieldMarkup.h"
#include "wordlists/ListText.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace wordlists {

namespace {

// The keys of the header lines; others may come, and are passed over.
const QSet<QString>& headerKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("separator"),   QStringLiteral("html"),
        QStringLiteral("columns"),     QStringLiteral("tags"),
        QStringLiteral("deck"),        QStringLiteral("notetype"),
        QStringLiteral("tags column"), QStringLiteral("notetype column"),
        QStringLiteral("deck column"), QStringLiteral("guid column"),
        QStringLiteral("if matches"),
    };
    return keys;
}

struct HeaderLine
{
    QString key;
    QString value;
};

// A line `#key:value` of a known key; the key in any letter case.
std::optional<HeaderLine> headerLine(const QByteArray& line)
{
    if (!line.startsWith('#'))
        return std::nullopt;
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    // The key is whatever lies between # and the first colon, trimmed and lowercased, so
    // "#Separator :Tab" gives the key "separator". The value is everything after that colon, so it
    // may itself hold colons.
    const QString key = QString::fromLatin1(line.sliced(1, colon - 1)).trimmed().toLower();
    if (!headerKeys().contains(key))
        return std::nullopt;
    return HeaderLine{key, QString::fromUtf8(line.sliced(colon + 1)).trimmed()};
}

struct Header
{
    // Starts as tab. A .csv file switches it to a comma before the header lines are read, so a
    // separator line still overrides it.
    char separator = '\t';
    // Unset when the file does not say.
    std::optional<bool> html;
    // Columns, counted from 1, that hold no side.
    QSet<int> otherColumns;
};

char separatorNamed(const QString& value, char given)
{
    const QString name = value.toLower();
    if (name == u"tab")
        return '\t';
    if (name == u"comma")
        return ',';
    if (name == u"semicolon")
        return ';';
    if (name == u"space")
        return ' ';
    if (name == u"pipe")
        return '|';
    if (name == u"colon")
        return ':';
    // A single ASCII character other than the double quote is taken as it stands; an unknown name
    // keeps the separator in effect.
    if (value.size() == 1 && value.at(0).unicode() < 0x80 && value.at(0) != u'"')
        return char(value.at(0).unicode());
    return given;
}

void applyHeaderLine(Header& header, const HeaderLine& line)
{
    if (line.key == u"separator") {
        header.separator = separatorNamed(line.value, header.separator);
    } else if (line.key == u"html") {
        header.html = line.value.compare(u"true", Qt::CaseInsensitive) == 0;
    } else if (line.key.endsWith(u" column")) {
        bool ok = false;
        const int column = line.value.toInt(&ok);
        if (ok && column > 0)
            header.otherColumns.insert(column);
    }
}

// The first line of text and where the next begins.
QByteArray firstLine(const QByteArray& text, qsizetype from, qsizetype& next)
{
    qsizetype end = from;
    while (end < text.size() && text.at(end) != '\r' && text.at(end) != '\n')
        ++end;
    // next passes over one CR, one LF or one CR LF, so text ending with no line end gives next ==
    // text.size().
    next = end;
    if (next < text.size() && text.at(next) == '\r')
        ++next;
    if (next < text.size() && text.at(next) == '\n')
        ++next;
    return text.sliced(from, end - from);
}

QString plainSide(const QByteArray& field, const Header& header, TextEncoding encoding)
{
    const QString text = textcodec::toUnicode(field, encoding);
    // Without an html line, the field's own text decides via looksLikeHtml. A plain field has its
    // line breaks removed in bytes before it is decoded.
    if (header.html.value_or(looksLikeHtml(text)))
        return plainFieldText(text).text;
    return textcodec::toUnicode(withoutLineBreaks(field), encoding);
}

} // namespace

bool AnkiTextReader::takes(const ListFile& file) const
{
    // The first line decides, and its key is ASCII in every encoding such exports are in.
    QByteArrayView head(file.bytes);
    // The mark is skipped. Only the first 256 bytes are searched for a colon, and a colon at
    // offset 0 rejects the file. headerLine is handed the text up to and including that colon, so
    // its value is empty.
    if (head.startsWith(textcodec::byteOrderMark))
        head = head.sliced(textcodec::byteOrderMark.size());
    const qsizetype end = head.first(std::min<qsizetype>(head.size(), 256)).indexOf(':');
    return end > 0 && headerLine(head.first(end + 1).toByteArray()).has_value();
}

WordList AnkiTextReader::read(const ListFile& file) const
{
    const ListText text = decodeListText(file.bytes);
    WordList list = textList(text);
    if (list.problem != ListProblem::none)
        return list;
    Header header;
    if (hasExtension(file, ".csv"))
        header.separator = ',';
    qsizetype from = 0;
    while (from < text.text.size()) {
        qsizetype next = 0;
        // Header lines count only at the start: the first line that is not one with a known key
        // ends them, even when a known key comes later.
        const std::optional<HeaderLine> line = headerLine(firstLine(text.text, from, next));
        if (!line)
            break;
        applyHeaderLine(header, *line);
        from = next;
    }
    std::vector<std::pair<QString, QString>> sides;
    for (const QList<QByteArray>& record : csvRecords(text.text.sliced(from), header.separator)) {
        // A record whose first field starts with # is skipped, whether it is a comment or a header
        // line that came too late.
        if (record.value(0).startsWith('#'))
            continue;
        QList<QByteArray> fields;
        // Columns are numbered from 1 to match the header's column lines. The first two columns
        // that remain become the sides; a missing one reads as an empty field.
        for (qsizetype column = 1; column <= record.size(); ++column)
            if (!header.otherColumns.contains(int(column)))
                fields.append(record[column - 1]);
        std::pair<QString, QString> pair{plainSide(fields.value(0), header, text.wordEncoding),
                                         plainSide(fields.value(1), header, text.wordEncoding)};
        if (pair.first.isEmpty() && pair.second.isEmpty())
            continue;
        sides.push_back(std::move(pair));
    }
    // A character a reference named (é from &eacute;) may have no Shift-JIS code; the list is
    // then drilled in UTF-8, which every such export is written in anyway.
    const auto encodeAll = [&](TextEncoding encoding) {
        std::vector<WordPair> pairs;
        for (const auto& [english, japanese] : sides) {
            const auto e = textcodec::fromUnicode(english, encoding);
            const auto j = textcodec::fromUnicode(japanese, encoding);
            // A single side without a code fails the whole attempt, and list.pairs and
            // list.wordEncoding are set only when every pair has encoded.
            if (!e || !j)
                return false;
            pairs.push_back({*e, *j});
        }
        list.pairs = std::move(pairs);
        list.wordEncoding = encoding;
        return true;
    };
    if (!encodeAll(list.wordEncoding))
        encodeAll(TextEncoding::utf8);
    return list;
}

} // namespace wordlists
