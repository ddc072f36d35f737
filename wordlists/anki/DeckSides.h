// Which of a note's fields the drill asks: the field the first card template asks is the front,
// and the back is a field the answer adds to it. The side holding kana or kanji is the Japanese
// one, so a deck whose front is Japanese is drilled the right way round too.
#pragma once

#include "wordlists/anki/AnkiEngine.h"

#include <optional>

namespace anki {

// The fields a card template shows, in the order it first names them: {{Field}},
// {{text:Field}} and the like; sections ({{#Field}}…{{/Field}}) and names that are no field of the
// note type (FrontSide, Tags, Deck) are not shown fields. On a question side {{type:Field}} is the
// box the answer is typed into, which hides the field; on an answer side it shows it.
QList<int> shownFields(const QString& format, const QStringList& fieldNames, bool question);

// Whether the text holds hiragana, katakana or kanji.
bool hasJapaneseScript(const QString& text);

struct NoteSides
{
    QString english;
    QString japanese;
    // The recordings the note names, the English side's first.
    QStringList sounds;
};

// The note's English and Japanese sides as plain text. The front is the first field the question
// shows; the back is the first field the answer adds that holds Japanese script, else the first
// it adds at all. When the front is the one in Japanese script, the back (the first added field
// without Japanese script, else the first added) is the English side. Nothing for a note of a
// type it cannot say: no field asked, or no field added by the answer.
std::optional<NoteSides> noteSides(const NoteType& type, const QStringList& fields);

} // namespace anki
