// A miss that the dictionary or the kana scripts say is no real mistake: a meaning of the word
// other than the one on the list, or the list's word written in the other kana script. The hint
// only tells; the learner decides, with F2, whether to count the answer as right.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace quiz {

struct DictionaryLookups
{
    // The Japanese translations the English-Japanese dictionary gives for an English word.
    std::function<QStringList(const QString& english)> japaneseFor;
    // The English meanings the Japanese-English dictionary gives for a Japanese word.
    std::function<QStringList(const QString& japanese)> englishFor;
};

// The dictionaries Debian installs; a dictionary that is not there gives nothing.
DictionaryLookups installedDictionaries();

// The hint for an answer already judged wrong, or empty. english and japanese are the two sides
// of the question in the list's encoding.
QString dictionaryHint(int quizMode, const QString& answer, const QByteArray& english,
                       const QByteArray& japanese, TextEncoding encoding,
                       const DictionaryLookups& lookups);

} // namespace quiz
