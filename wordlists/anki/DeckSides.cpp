/*
 * Picks the two sides a note is drilled on from its type's card templates. shownFields scans a
 * template's {{…}} references and maps each to a field index. noteSides takes the fields the
 * question shows and the fields the answer adds beyond them, then uses hasJapaneseScript to decide
 * which of the two is Japanese. Each field's plain text is made at most once, and recordings are
 * gathered from every field whose raw text holds a sound tag.
 */
#include "wordlists/anki/DeckSides.h"

#include "wordlists/FieldMarkup.h"

#include <QHash>
#include <QRegularExpression>

namespace anki {

QList<int> shownFields(const QString& format, const QStringList& fieldNames, bool question)
{
    // Captures everything between {{ and the first }}: "{{hint:text:Word}}" gives
    // "hint:text:Word", whose last colon section "Word" is taken as the name.
    static const QRegularExpression reference(QStringLiteral("\\{\\{([^}]*)\\}\\}"));
    QList<int> shown;
    for (auto m = reference.globalMatch(format); m.hasNext();) {
        const QString inside = m.next().captured(1).trimmed();
        // References starting with #, / or ^ are section markers and those starting with ! are
        // skipped too, so a field a section only tests is never counted as shown.
        if (inside.startsWith(u'#') || inside.startsWith(u'/') || inside.startsWith(u'^') ||
            inside.startsWith(u'!'))
            continue;
        // Filters stand before the name, each ended by a colon: {{hint:text:Field}}.
        const QString name = inside.section(u':', -1).trimmed();
        // The colon test keeps a bare {{type}} as a field named "type", while {{type:Word}} on the
        // question side is skipped.
        if (question && inside.section(u':', 0, 0).trimmed() == QLatin1String("type") &&
            inside.contains(u':'))
            continue;
        // Names that are no field give -1 and are dropped, and a field named twice keeps its first
        // place.
        const int index = int(fieldNames.indexOf(name));
        if (index >= 0 && !shown.contains(index))
            shown.append(index);
    }
    return shown;
}

bool hasJapaneseScript(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        const QChar::Script script = QChar::script(c);
        if (script == QChar::Script_Hiragana || script == QChar::Script_Katakana ||
            script == QChar::Script_Han)
            return true;
    }
    return false;
}

std::optional<NoteSides> noteSides(const NoteType& type, const QStringList& fields)
{
    const QList<int> asked = shownFields(type.questionFormat, type.fieldNames, true);
    // Example: question "{{Word}}" and answer "{{FrontSide}}<hr>{{Meaning}}" give asked [Word] and
    // added [Meaning], because FrontSide is no field name.
    QList<int> added;
    for (const int index : shownFields(type.answerFormat, type.fieldNames, false)) {
        if (!asked.contains(index))
            added.append(index);
    }
    if (asked.isEmpty() || added.isEmpty())
        return std::nullopt;
    // Each field is made plain once: a deck has thousands of notes.
    QHash<int, wordlists::PlainField> made;
    // An index past the note's stored fields reads as an empty field, not an error.
    auto plain = [&](int index) -> wordlists::PlainField {
        auto found = made.find(index);
        if (found == made.end())
            found = made.insert(index, wordlists::plainFieldText(
                                           index < fields.size() ? fields[index] : QString()));
        return *found;
    };
    const bool frontIsJapanese = hasJapaneseScript(plain(asked.first()).text);
    // Example: front "猫" is Japanese, so the first added field without Japanese script, say "cat",
    // becomes the back and the English side. If every added field matches the front's script, the
    // first added field is used.
    int back = added.first();
    for (const int index : added) {
        if (hasJapaneseScript(plain(index).text) != frontIsJapanese) {
            back = index;
            break;
        }
    }
    const int english = frontIsJapanese ? back : asked.first();
    const int japanese = frontIsJapanese ? asked.first() : back;
    NoteSides sides{plain(english).text, plain(japanese).text, plain(english).sounds};
    // Fields without a literal "[sound:" are skipped, so their plain text is never made just to
    // look for sounds. Recordings already listed are not added again.
    for (int index = 0; index < fields.size(); ++index) {
        if (!fields[index].contains(QLatin1String("[sound:")))
            continue;
        for (const QString& sound : plain(index).sounds) {
            if (!sides.sounds.contains(sound))
                sides.sounds.append(sound);
        }
    }
    return sides;
}

} // namespace anki
