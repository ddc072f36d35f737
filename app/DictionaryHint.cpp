/*
 * Looks for a reason a wrong answer may still be right. In the English-to-Japanese drill (mode 0)
 * it first retries the answer in the other kana script and then asks whether the English-Japanese
 * dictionary translates one of the English side's words as the typed text. In the other drill it
 * looks up each Japanese word of the prompt both ways: in the Japanese-English dictionary for the
 * typed English, and in the English-Japanese dictionary for the prompt's word. Retried answers are
 * encoded in the list's encoding and judged by isAcceptedAnswer, so an answer that encoding cannot
 * hold is never accepted.
 */
#include "app/DictionaryHint.h"

#include "app/AnswerAlternatives.h"
#include "dictionary/Dictionary.h"
#include "text/TextCodec.h"

#include <QRegularExpression>

namespace quiz {

namespace {

// Hiragana and katakana lie 0x60 apart in Unicode: あ is U+3042 and ア is U+30A2.
constexpr char16_t kanaDistance = 0x60;

QString toKatakana(QString text)
{
    // The range stops at ゖ, so marks such as ー are left as they are in either direction.
    for (QChar& c : text)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + kanaDistance));
    return text;
}

QString toHiragana(QString text)
{
    for (QChar& c : text)
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(char16_t(c.unicode() - kanaDistance));
    return text;
}

// Half-width katakana as full-width ones, ｶﾞ joined into ガ as an input method writes it.
QString withFullWidthKana(const QString& text)
{
    QString wide;
    for (const QChar c : text) {
        if (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)
            wide += QString(c).normalized(QString::NormalizationForm_KC);
        else
            wide += c;
    }
    // Each half-width kana is widened on its own, so ﾞ turns into a combining mark; this last NFC
    // joins it to the kana before it, giving ガ.
    return wide.normalized(QString::NormalizationForm_C);
}

bool accepted(int quizMode, const QString& answer, const QByteArray& expected,
              TextEncoding encoding)
{
    const std::optional<QByteArray> typed = textcodec::fromUnicode(answer, encoding);
    return typed && isAcceptedAnswer(quizMode, *typed, expected, encoding);
}

// The words a side holds: itself, and its parts where it lists several.
QStringList wordsOf(const QString& side)
{
    // The whole trimmed side comes first, so a side with no separator is still tried as one word;
    // parts already listed are not added twice.
    static const QRegularExpression separators(QStringLiteral("\\s*[/;、，,・]\\s*"));
    QStringList words{side.trimmed()};
    for (const QString& part : side.split(separators, Qt::SkipEmptyParts))
        if (!words.contains(part.trimmed()))
            words.append(part.trimmed());
    return words;
}

bool containsWord(const QStringList& list, const QString& word)
{
    // Case is ignored, so "Big" typed for a dictionary's "big" still counts.
    return list.contains(word, Qt::CaseInsensitive);
}

QString dictionarySaysText(const QString& answer, const QString& word)
{
    return QStringLiteral("辞書では「%1」も %2 の意味です").arg(answer, word);
}

} // namespace

DictionaryLookups installedDictionaries()
{
    return {[](const QString& english) {
                QStringList translations;
                for (const dictionary::Entry& entry :
                     dictionary::Dictionary::englishJapanese().lookUp(english))
                    for (const dictionary::Sense& sense : entry.senses)
                        translations += sense.translations;
                return translations;
            },
            [](const QString& japanese) {
                return dictionary::Dictionary::japaneseEnglish().meanings(japanese);
            }};
}

QString dictionaryHint(int quizMode, const QString& answer, const QByteArray& english,
                       const QByteArray& japanese, TextEncoding encoding,
                       const DictionaryLookups& lookups)
{
    const QString typed = answer.trimmed();
    if (typed.isEmpty())
        return {};
    const QString englishText = textcodec::toUnicode(english, encoding).trimmed();
    const QString japaneseText = textcodec::toUnicode(japanese, encoding).trimmed();
    if (quizMode == 0) {
        const QString wide = withFullWidthKana(answer);
        // The kana retry is judged only when the conversion changed the answer, so an answer
        // already in that script is not judged twice.
        if (toKatakana(wide) != answer && accepted(0, toKatakana(wide), japanese, encoding))
            return QStringLiteral("カタカナで書くと正解です");
        if (toHiragana(wide) != answer && accepted(0, toHiragana(wide), japanese, encoding))
            return QStringLiteral("ひらがなで書くと正解です");
        // Without the English-Japanese look-up, mode 0 has no dictionary test to make.
        if (!lookups.japaneseFor)
            return {};
        for (const QString& word : wordsOf(englishText))
            if (containsWord(lookups.japaneseFor(word), typed))
                return dictionarySaysText(typed, word);
        return {};
    }
    // Japanese to English: the Japanese-English dictionary gives the typed word for the prompt,
    // or the English-Japanese one gives the prompt for the typed word.
    for (const QString& word : wordsOf(japaneseText)) {
        if (lookups.englishFor && containsWord(lookups.englishFor(word), typed))
            return dictionarySaysText(typed, word);
        // The reverse test covers Japanese words the Japanese-English dictionary lacks: the typed
        // English is looked up, and the prompt's word is searched for among its translations.
        if (lookups.japaneseFor && containsWord(lookups.japaneseFor(typed), word))
            return dictionarySaysText(typed, word);
    }
    return {};
}

} // namespace quiz
