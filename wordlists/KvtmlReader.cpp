#include "wordlists/KvtmlReader.h"

#include "wordlists/ListText.h"

#include <QHash>
#include <QXmlStreamReader>

namespace wordlists {
namespace {

struct Identifier
{
    QString id;
    QString locale;
};

bool isLocale(const QString& locale, QLatin1String language)
{
    return locale.compare(language, Qt::CaseInsensitive) == 0 ||
           locale.startsWith(language + QLatin1Char('_'), Qt::CaseInsensitive) ||
           locale.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive);
}

// The ids of the English and the Japanese side.
std::pair<QString, QString> sides(const QList<Identifier>& identifiers)
{
    QString english;
    QString japanese;
    for (const Identifier& identifier : identifiers) {
        if (english.isEmpty() && isLocale(identifier.locale, QLatin1String("en")))
            english = identifier.id;
        if (japanese.isEmpty() && isLocale(identifier.locale, QLatin1String("ja")))
            japanese = identifier.id;
    }
    for (const Identifier& identifier : identifiers) {
        if (english.isEmpty() && identifier.id != japanese)
            english = identifier.id;
        else if (japanese.isEmpty() && identifier.id != english)
            japanese = identifier.id;
    }
    return {english, japanese};
}

void readIdentifiers(QXmlStreamReader& xml, QList<Identifier>& identifiers)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("identifier")) {
            xml.skipCurrentElement();
            continue;
        }
        Identifier identifier{xml.attributes().value(QLatin1String("id")).toString(), {}};
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("locale"))
                identifier.locale = xml.readElementText().trimmed();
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
    return hasExtension(file, ".kvtml") ||
           file.bytes.first(std::min<qsizetype>(file.bytes.size(), 1024)).contains("<kvtml");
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
    if (xml.hasError() || !sawRoot) {
        list.problem = ListProblem::brokenXml;
        list.detail = xml.hasError()
                          ? QStringLiteral("%1 行目: %2")
                                .arg(QString::number(xml.lineNumber()), xml.errorString())
                          : QStringLiteral("kvtml 要素がありません");
        return list;
    }
    const auto [english, japanese] = sides(identifiers);
    for (const QHash<QString, QString>& entry : std::as_const(entries)) {
        const QString englishText = entry.value(english);
        const QString japaneseText = entry.value(japanese);
        if (english.isNull() || japanese.isNull() || englishText.isEmpty() ||
            japaneseText.isEmpty()) {
            ++list.skipped;
            continue;
        }
        list.pairs.push_back({englishText.toUtf8(), japaneseText.toUtf8()});
    }
    return list;
}

} // namespace wordlists
