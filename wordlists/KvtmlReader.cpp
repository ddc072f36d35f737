/*
 * Reads a KVTML vocabulary file with a streaming XML reader in one pass. The root must be kvtml;
 * its identifiers become Identifier records, and each entry becomes a map from identifier id to
 * translation text. sides then picks which ids stand for English and Japanese: by locale where
 * both are present, by order otherwise. Each entry with text on both sides becomes a pair, and the
 * others are counted in skipped. A notice names the sides when they were guessed, and an XML error
 * or a missing root gives brokenXml and no pairs.
 */
#include "wordlists/KvtmlReader.h"

#include "text/TextCodec.h"
#include "wordlists/ListText.h"

#include <QHash>
#include <QXmlStreamReader>

namespace wordlists {
namespace {

struct Identifier
{
    QString id;
    QString locale;
    QString name;
};

bool isLocale(const QString& locale, QLatin1String language)
{
    // en, en_US and en-GB match in any case; eng does not.
    return locale.compare(language, Qt::CaseInsensitive) == 0 ||
           locale.startsWith(language + QLatin1Char('_'), Qt::CaseInsensitive) ||
           locale.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive);
}

struct Sides
{
    QString english;
    QString japanese;
    // Both found by their locales, en and ja.
    bool byLocale = false;
};

// The ids of the English and the Japanese side.
Sides sides(const QList<Identifier>& identifiers)
{
    QString english;
    QString japanese;
    for (const Identifier& identifier : identifiers) {
        if (english.isEmpty() && isLocale(identifier.locale, QLatin1String("en")))
            english = identifier.id;
        if (japanese.isEmpty() && isLocale(identifier.locale, QLatin1String("ja")))
            japanese = identifier.id;
    }
    // byLocale is taken before the fallback fills a side.
    const bool byLocale = !english.isEmpty() && !japanese.isEmpty();
    // The fallback gives an empty side the first id the other side does not hold. With identifiers
    // 0 (de) and 1 (fr), English is 0 and Japanese 1; with 0 (en) and 1 (de), Japanese is 1. With
    // a single identifier, one side stays null.
    for (const Identifier& identifier : identifiers) {
        if (english.isEmpty() && identifier.id != japanese)
            english = identifier.id;
        else if (japanese.isEmpty() && identifier.id != english)
            japanese = identifier.id;
    }
    return {english, japanese, byLocale};
}

// An identifier as the learner knows it: its locale, else its name, else its id.
QString languageLabel(const QList<Identifier>& identifiers, const QString& id)
{
    for (const Identifier& identifier : identifiers) {
        if (identifier.id != id)
            continue;
        if (!identifier.locale.isEmpty())
            return identifier.locale;
        if (!identifier.name.isEmpty())
            return identifier.name;
    }
    // Reached when the id is not listed or has neither a locale nor a name.
    return QStringLiteral("id %1").arg(id);
}

// A translation as the drill asks it: no mark, no line break.
QByteArray drillText(QString text)
{
    // Marks are removed wherever they sit in the text, not only at its start.
    text.remove(QChar(0xFEFF));
    return withoutLineBreaks(text.toUtf8());
}

// Whether the first text of the file, past a mark and blank space, is XML.
bool opensAsXml(const QByteArray& bytes)
{
    QByteArrayView head(bytes);
    if (head.startsWith(textcodec::byteOrderMark))
        head = head.sliced(textcodec::byteOrderMark.size());
    qsizetype at = 0;
    while (at < head.size() &&
           (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n'))
        ++at;
    head = head.sliced(at);
    return head.startsWith("<?xml") || head.startsWith("<kvtml");
}

void readIdentifiers(QXmlStreamReader& xml, QList<Identifier>& identifiers)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("identifier")) {
            xml.skipCurrentElement();
            continue;
        }
        Identifier identifier{xml.attributes().value(QLatin1String("id")).toString(), {}, {}};
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("locale"))
                identifier.locale = xml.readElementText().trimmed();
            else if (xml.name() == QLatin1String("name"))
                identifier.name = xml.readElementText().trimmed();
            else
                xml.skipCurrentElement();
        }
        identifiers.append(identifier);
    }
}

// The text of each translation of one entry, by identifier id.
QHash<QString, QString> readEntry(QXmlStreamReader& xml)
{
    QHash<QString, QString> texts;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("translation")) {
            xml.skipCurrentElement();
            continue;
        }
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("text"))
                texts.insert(id, xml.readElementText(QXmlStreamReader::SkipChildElements));
            else
                xml.skipCurrentElement();
        }
    }
    return texts;
}

} // namespace

bool KvtmlReader::takes(const ListFile& file) const
{
    // Without the extension, a file is taken only when it opens as XML and <kvtml appears in its
    // first 1024 bytes.
    return hasExtension(file, ".kvtml") ||
           (opensAsXml(file.bytes) &&
            file.bytes.first(std::min<qsizetype>(file.bytes.size(), 1024)).contains("<kvtml"));
}

WordList KvtmlReader::read(const ListFile& file) const
{
    WordList list;
    list.wordEncoding = TextEncoding::utf8;
    list.fileFormat = {TextEncoding::utf8, false, LineEnd::lineFeed};
    QXmlStreamReader xml(file.bytes);
    QList<Identifier> identifiers;
    QList<QHash<QString, QString>> entries;
    bool sawRoot = false;
    if (xml.readNextStartElement()) {
        // Only the first element is checked; any other root leaves sawRoot false, so nothing is
        // read and the file counts as broken.
        sawRoot = xml.name() == QLatin1String("kvtml");
        while (sawRoot && xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("identifiers")) {
                readIdentifiers(xml, identifiers);
            } else if (xml.name() == QLatin1String("entries")) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("entry"))
                        entries.append(readEntry(xml));
                    else
                        xml.skipCurrentElement();
                }
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // Entries read before an error are dropped; the detail gives the reader's line number and
    // message.
    if (xml.hasError() || !sawRoot) {
        list.problem = ListProblem::brokenXml;
        list.detail = xml.hasError()
                          ? QStringLiteral("%1 行目: %2")
                                .arg(QString::number(xml.lineNumber()), xml.errorString())
                          : QStringLiteral("kvtml 要素がありません");
        return list;
    }
    const auto [english, japanese, byLocale] = sides(identifiers);
    for (const QHash<QString, QString>& entry : std::as_const(entries)) {
        const QByteArray englishText = drillText(entry.value(english));
        const QByteArray japaneseText = drillText(entry.value(japanese));
        // A null id means no identifier was assigned to that side, so every entry is skipped.
        if (english.isNull() || japanese.isNull() || englishText.isEmpty() ||
            japaneseText.isEmpty()) {
            ++list.skipped;
            continue;
        }
        list.pairs.push_back({englishText, japaneseText});
    }
    // The notice appears only when both sides exist but were not both found by locale.
    if (!byLocale && !english.isNull() && !japanese.isNull())
        list.notice =
            QStringLiteral("英語 (en) と日本語 (ja) の組ではないため、%1 を英語の側、"
                           "%2 を日本語の側として出題します")
                .arg(languageLabel(identifiers, english), languageLabel(identifiers, japanese));
    return list;
}

} // namespace wordlists
