// What an article of the two dictionaries says, taken out of its text. An English-Japanese
// article begins "apple //ˈæp.əl// <n>" and lists its senses as numbered lines of Japanese
// translations, each followed by an English line that tells the sense apart; a Japanese-English
// article begins with its headwords and readings and goes on with English meanings.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace dictionary {

struct Sense
{
    // As the dictionary writes it: "n", "v", "adj"...
    QString partOfSpeech;
    QStringList translations;
    // The English line that tells this sense from the others, when there is one.
    QString gloss;
};

struct Entry
{
    QString headword;
    // The phonemic transcription, without its slashes; empty when the article has none.
    QString ipa;
    QList<Sense> senses;
};

Entry parseEnglishArticle(const QByteArray& utf8);
// The English words and phrases a Japanese-English article gives as meanings.
QStringList parseJapaneseArticle(const QByteArray& utf8);
// The part of speech as a Japanese learner's dictionary names it ("名詞" for "n"); the
// dictionary's own abbreviation where it is not one of the common ones.
QString partOfSpeechName(const QString& abbreviation);

} // namespace dictionary
