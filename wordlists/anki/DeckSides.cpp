#include "wordlists/anki/DeckSides.h"

#include "wordlists/FieldMarkup.h"

#include <QRegularExpression>

namespace anki {

QList<int> shownFields(const QString& format, const QStringList& fieldNames, bool question)
{
    static const QRegularExpression reference(QStringLiteral("\\{\\{([^}]*)\\}\\}"));
    QList<int> shown;
    for (auto m = reference.globalMatch(format); m.hasNext();) {
        const QString inside = m.next().captured(1).trimmed();
        if (inside.startsWith(u'#') || inside.startsWith(u'/') || inside.startsWith(u'^') ||
            inside.startsWith(u'!'))
            continue;
        // Filters stand before the name, each ended by a colon: {{hint:text:Field}}.
        const QString name = inside.section(u':', -1).trimmed();
        if (question && inside.section(u':', 0, 0).trimmed() == QLatin1String("type") &&
            inside.contains(u':'))
            continue;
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
    QList<int> added;
    for (const int index : shownFields(type.answerFormat, type.fieldNames, false)) {
        if (!asked.contains(index))
            added.append(index);
    }
    if (asked.isEmpty() || added.isEmpty())
        return std::nullopt;
    auto plain = [&fields](int index) {
        return wordlists::plainFieldText(index < fields.size() ? fields[index] : QString());
    };
    const wordlists::PlainField front = plain(asked.first());
    const bool frontIsJapanese = hasJapaneseScript(front.text);
    wordlists::PlainField back = plain(added.first());
    for (const int index : added) {
        const wordlists::PlainField field = plain(index);
        if (hasJapaneseScript(field.text) != frontIsJapanese) {
            back = field;
            break;
        }
    }
    const wordlists::PlainField& english = frontIsJapanese ? back : front;
    const wordlists::PlainField& japanese = frontIsJapanese ? front : back;
    NoteSides sides{english.text, japanese.text, english.sounds};
    for (const QString& field : fields) {
        for (const QString& sound : wordlists::plainFieldText(field).sounds) {
            if (!sides.sounds.contains(sound))
                sides.sounds.append(sound);
        }
    }
    return sides;
}

} // namespace anki
