/*
 * Converts a list of ARPAbet phones into an IPA string with primary stress marks. Each phone is
 * looked up, case-blind and without its trailing stress digit, in a fixed table that gives its IPA
 * sound and whether it is a vowel. Stress-1 vowels record where a ˈ goes, and the marks are woven
 * in once all the sounds are known.
 */
#include "dictionary/Arpabet.h"

#include <QHash>

namespace dictionary {

namespace {

struct Phone
{
    const char* ipa;
    bool vowel;
};

const QHash<QString, Phone>& phoneTable()
{
    static const QHash<QString, Phone> table{
        {QStringLiteral("aa"), {"ɑ", true}},  {QStringLiteral("ae"), {"æ", true}},
        {QStringLiteral("ah"), {"ʌ", true}},  {QStringLiteral("ao"), {"ɔ", true}},
        {QStringLiteral("aw"), {"aʊ", true}}, {QStringLiteral("ax"), {"ə", true}},
        {QStringLiteral("ay"), {"aɪ", true}}, {QStringLiteral("eh"), {"ɛ", true}},
        {QStringLiteral("er"), {"ɝ", true}},  {QStringLiteral("ey"), {"eɪ", true}},
        {QStringLiteral("ih"), {"ɪ", true}},  {QStringLiteral("iy"), {"i", true}},
        {QStringLiteral("ow"), {"oʊ", true}}, {QStringLiteral("oy"), {"ɔɪ", true}},
        {QStringLiteral("uh"), {"ʊ", true}},  {QStringLiteral("uw"), {"u", true}},
        {QStringLiteral("b"), {"b", false}},  {QStringLiteral("ch"), {"tʃ", false}},
        {QStringLiteral("d"), {"d", false}},  {QStringLiteral("dh"), {"ð", false}},
        {QStringLiteral("f"), {"f", false}},  {QStringLiteral("g"), {"ɡ", false}},
        {QStringLiteral("hh"), {"h", false}}, {QStringLiteral("jh"), {"dʒ", false}},
        {QStringLiteral("k"), {"k", false}},  {QStringLiteral("l"), {"l", false}},
        {QStringLiteral("m"), {"m", false}},  {QStringLiteral("n"), {"n", false}},
        {QStringLiteral("ng"), {"ŋ", false}}, {QStringLiteral("p"), {"p", false}},
        {QStringLiteral("r"), {"ɹ", false}},  {QStringLiteral("s"), {"s", false}},
        {QStringLiteral("sh"), {"ʃ", false}}, {QStringLiteral("t"), {"t", false}},
        {QStringLiteral("th"), {"θ", false}}, {QStringLiteral("v"), {"v", false}},
        {QStringLiteral("w"), {"w", false}},  {QStringLiteral("y"), {"j", false}},
        {QStringLiteral("z"), {"z", false}},  {QStringLiteral("zh"), {"ʒ", false}},
    };
    return table;
}

} // namespace

QString arpabetToIpa(const QStringList& phones)
{
    QStringList sounds;
    // Where stress marks go: before the sound of that index.
    QList<qsizetype> marks;
    // The index just past the last vowel in sounds; consonants from here on lie between that vowel
    // and the next.
    qsizetype afterLastVowel = 0;
    bool seenVowel = false;
    for (const QString& raw : phones) {
        QString phone = raw.toLower();
        // The pause phone carries no sound and is skipped.
        if (phone == QLatin1String("pau"))
            continue;
        QChar stress;
        // Only one trailing digit is stripped: "AH0" gives phone "ah" and stress '0'. A phone with
        // no digit leaves stress null, so it is neither reduced nor marked.
        if (!phone.isEmpty() && phone.back().isDigit()) {
            stress = phone.back();
            phone.chop(1);
        }
        const auto found = phoneTable().constFind(phone);
        // Any unknown phone makes the whole result empty rather than a partial transcription.
        if (found == phoneTable().cend())
            return {};
        QString sound = QString::fromUtf8(found->ipa);
        if (!found->vowel) {
            sounds.append(sound);
            continue;
        }
        // Unstressed AH is the schwa, unstressed ER its r-coloured form.
        if (stress == u'0' && phone == QLatin1String("ah"))
            sound = QStringLiteral("ə");
        if (stress == u'0' && phone == QLatin1String("er"))
            sound = QStringLiteral("ɚ");
        // For K AE1 T, no vowel has been seen yet, so the mark goes at 0: "ˈkæt". For AH0 B AW1 T,
        // afterLastVowel is 1 and sounds holds "ə","b", so the mark goes at index 1: "əˈbaʊt".
        // Secondary stress 2 is not marked.
        if (stress == u'1') {
            // The first syllable begins with the word; a later one with the consonant just
            // before its vowel.
            const bool consonantBefore = sounds.size() > afterLastVowel;
            marks.append(!seenVowel ? 0 : sounds.size() - (consonantBefore ? 1 : 0));
        }
        sounds.append(sound);
        afterLastVowel = sounds.size();
        seenVowel = true;
    }
    QString ipa;
    for (qsizetype i = 0; i < sounds.size(); ++i) {
        if (marks.contains(i))
            ipa += QStringLiteral("ˈ");
        ipa += sounds[i];
    }
    return ipa;
}

} // namespace dictionary
