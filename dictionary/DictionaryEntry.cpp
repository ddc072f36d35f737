/*
 * Turns the UTF-8 text of an article into the structures of DictionaryEntry.h with regular
 * expressions and line rules. parseEnglishArticle takes the headword, transcription and part of
 * speech from the first line. It then makes a sense of each later line that holds Japanese, and
 * gives that sense the first English line after it as its gloss. parseJapaneseArticle skips the
 * first line and keeps the English lines, stripped of braces, leading notes and sense numbers,
 * split into unique meanings.
 */
#include "dictionary/DictionaryEntry.h"

#include <QHash>
#include <QRegularExpression>

namespace dictionary {

namespace {

bool hasJapanese(const QString& line)
{
    for (const QChar c : line) {
        // Hiragana and katakana, CJK ideographs from Extension A through the basic block, and
        // half-width katakana; each QChar is checked alone, so surrogate halves never match.
        if (c.unicode() >= 0x3040 && c.unicode() <= 0x30FF)
            return true;
        if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF)
            return true;
        if (c.unicode() >= 0xFF66 && c.unicode() <= 0xFF9F)
            return true;
    }
    return false;
}

// A sense's number before its text ("2. ") and the next sense's number that the data leaves
// at the end of a line ("猫 2.").
QString withoutSenseNumbers(const QString& line)
{
    // "2. りんご 3." becomes "りんご".
    static const QRegularExpression leading(QStringLiteral("^\\s*\\d+\\.\\s*"));
    static const QRegularExpression trailing(QStringLiteral("\\s+\\d+\\.\\s*$"));
    QString text = line;
    text.remove(leading);
    text.remove(trailing);
    return text.trimmed();
}

QStringList splitList(const QString& text, const QRegularExpression& separators)
{
    QStringList items;
    // Duplicates are dropped in first-seen order: "りんご、林檎、りんご" gives りんご and 林檎.
    for (const QString& item : text.split(separators, Qt::SkipEmptyParts)) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty() && !items.contains(trimmed))
            items.append(trimmed);
    }
    return items;
}

// Notes in round brackets before a meaning, "(adjective (keiyoushi))" or "(to be)", nested or not.
QString withoutLeadingNotes(QString text)
{
    while (text.startsWith(QLatin1Char('('))) {
        int depth = 0;
        qsizetype end = 0;
        // Counts depth so nested brackets end at the matching close: "(adjective (keiyoushi)) red"
        // becomes "red". Brackets that never close leave depth above zero, and the text is kept
        // from there.
        for (; end < text.size(); ++end) {
            if (text[end] == u'(')
                ++depth;
            else if (text[end] == u')' && --depth == 0)
                break;
        }
        if (depth != 0)
            break;
        text = text.mid(end + 1).trimmed();
    }
    return text;
}

} // namespace

Entry parseEnglishArticle(const QByteArray& utf8)
{
    Entry entry;
    const QStringList lines = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return entry;
    const QString& head = lines.first();
    static const QRegularExpression phonemic(QStringLiteral("//([^/]+)//"));
    static const QRegularExpression phonetic(QStringLiteral("/\\[([^\\]]+)\\]/"));
    static const QRegularExpression partOfSpeech(QStringLiteral("<([^>]+)>"));
    // The headword is what comes before the first whitespace followed by "//", "/[" or "<": "apple
    // //ˈæp.əl// <n>" gives "apple".
    static const QRegularExpression headEnd(QStringLiteral("\\s+(//|/\\[|<)"));
    const QRegularExpressionMatch end = headEnd.match(head);
    entry.headword = (end.hasMatch() ? head.left(end.capturedStart()) : head).trimmed();
    // The phonemic //…// form is taken over the phonetic /[…]/ one when both are there.
    if (const QRegularExpressionMatch m = phonemic.match(head); m.hasMatch())
        entry.ipa = m.captured(1).trimmed();
    else if (const QRegularExpressionMatch p = phonetic.match(head); p.hasMatch())
        entry.ipa = p.captured(1).trimmed();
    const QRegularExpressionMatch pos = partOfSpeech.match(head);
    // One part of speech for the whole article, copied into every sense.
    const QString kind = pos.hasMatch() ? pos.captured(1).trimmed() : QString();

    static const QRegularExpression commas(QStringLiteral("\\s*[,，、]\\s*"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString text = withoutSenseNumbers(lines[i]);
        if (text.isEmpty())
            continue;
        if (hasJapanese(text)) {
            const QStringList translations = splitList(text, commas);
            if (!translations.isEmpty())
                entry.senses.append({kind, translations, {}});
        } else if (!entry.senses.isEmpty() && entry.senses.last().gloss.isEmpty()) {
            entry.senses.last().gloss = text;
        }
    }
    return entry;
}

QStringList parseJapaneseArticle(const QByteArray& utf8)
{
    QStringList meanings;
    const QStringList lines = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    static const QRegularExpression braces(QStringLiteral("\\{[^}]*\\}"));
    static const QRegularExpression separators(QStringLiteral("\\s*[,;]\\s*"));
    // The first line names the headwords and their readings.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString text = withoutSenseNumbers(lines[i]);
        if (text.startsWith(QLatin1String("Note:")))
            continue;
        // "{n} (to be) happy; glad" loses its braces, then its leading note, and gives happy and
        // glad. Lines still holding Japanese are skipped whole.
        text = withoutLeadingNotes(text.remove(braces).trimmed());
        if (text.isEmpty() || hasJapanese(text))
            continue;
        for (const QString& meaning : splitList(text, separators))
            if (!meanings.contains(meaning))
                meanings.append(meaning);
    }
    return meanings;
}

QString partOfSpeechName(const QString& abbreviation)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("n"), QStringLiteral("名詞")},
        {QStringLiteral("v"), QStringLiteral("動詞")},
        {QStringLiteral("adj"), QStringLiteral("形容詞")},
        {QStringLiteral("adv"), QStringLiteral("副詞")},
        {QStringLiteral("pn"), QStringLiteral("固有名詞")},
        {QStringLiteral("pronoun"), QStringLiteral("代名詞")},
        {QStringLiteral("preposition"), QStringLiteral("前置詞")},
        {QStringLiteral("conjunction"), QStringLiteral("接続詞")},
        {QStringLiteral("interjection"), QStringLiteral("間投詞")},
        {QStringLiteral("numeral"), QStringLiteral("数詞")},
        {QStringLiteral("article"), QStringLiteral("冠詞")},
        {QStringLiteral("determiner"), QStringLiteral("限定詞")},
        {QStringLiteral("phraseologicalUnit"), QStringLiteral("成句")},
        {QStringLiteral("idiom"), QStringLiteral("成句")},
        {QStringLiteral("proverb"), QStringLiteral("ことわざ")},
        {QStringLiteral("prefix"), QStringLiteral("接頭辞")},
        {QStringLiteral("suffix"), QStringLiteral("接尾辞")},
    };
    // The match is case-sensitive; an abbreviation not in the table comes back as it is.
    return names.value(abbreviation, abbreviation);
}

} // namespace dictionary
