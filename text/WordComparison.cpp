#include "text/WordComparison.h"

#include "text/SjisText.h"

#include <QList>

namespace wordcompare {

namespace {

// The Halfwidth and Fullwidth Forms: their letters have a case in Unicode, but a learner who
// typed Ａ for ａ typed another character, as on a Shift-JIS list, where they were never folded.
bool isWidthForm(char32_t c)
{
    return c >= 0xFF00 && c <= 0xFFEF;
}

constexpr char16_t byteOrderMark = 0xFEFF;

} // namespace

QString comparableText(const QString& given, TextEncoding encoding)
{
    QString text = given;
    text.remove(QChar(byteOrderMark));
    if (encoding == TextEncoding::shiftJis) {
        // Only the single-byte letters have a case on these lists.
        QString folded = text;
        for (QChar& c : folded) {
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 0x20);
        }
        return folded;
    }
    // Folded in decomposed form and composed after, so that a capital with an accent that has
    // no folding of its own (İ) folds by its letter like the same letter typed with the accent.
    QString folded;
    for (const char32_t c : text.normalized(QString::NormalizationForm_D).toUcs4()) {
        // Simple case folding maps every character onto one character.
        const char32_t f = isWidthForm(c) ? c : QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            folded += QChar(QChar::highSurrogate(f));
            folded += QChar(QChar::lowSurrogate(f));
        } else {
            folded += QChar(char16_t(f));
        }
    }
    return folded.normalized(QString::NormalizationForm_C);
}

QByteArray comparableShiftJis(const QByteArray& bytes)
{
    return sjis::oneCodePerCharacter(bytes);
}

} // namespace wordcompare
