/*
 * Lists the words a typed form may come from, the typed word first, for Dictionary::lookUp to try
 * in order. The input is trimmed and lowercased, then the base from a table of irregular forms is
 * added. After that, every ending rule that matches adds its guess, so one word gets several
 * candidates and most of them are not words. The dictionary decides which ones exist; each added
 * candidate is unique and at least two letters long.
 */
#include "dictionary/Inflection.h"

#include <QHash>

namespace dictionary {

namespace {

// Past tenses, past participles and plurals that no ending rule reaches.
const QHash<QString, QString>& irregularForms()
{
    static const QHash<QString, QString> forms = [] {
        // Each row maps its second and third columns to its first; an empty column adds nothing,
        // so each form has one base.
        const char* const table[][3] = {
            {"be", "was", "been"},
            {"be", "were", "is"},
            {"be", "are", "am"},
            {"have", "had", "has"},
            {"do", "did", "done"},
            {"do", "does", ""},
            {"go", "went", "gone"},
            {"go", "goes", ""},
            {"run", "ran", ""},
            {"come", "came", ""},
            {"eat", "ate", "eaten"},
            {"see", "saw", "seen"},
            {"take", "took", "taken"},
            {"give", "gave", "given"},
            {"get", "got", "gotten"},
            {"make", "made", ""},
            {"say", "said", ""},
            {"know", "knew", "known"},
            {"think", "thought", ""},
            {"buy", "bought", ""},
            {"bring", "brought", ""},
            {"teach", "taught", ""},
            {"catch", "caught", ""},
            {"find", "found", ""},
            {"tell", "told", ""},
            {"sell", "sold", ""},
            {"write", "wrote", "written"},
            {"speak", "spoke", "spoken"},
            {"break", "broke", "broken"},
            {"choose", "chose", "chosen"},
            {"drive", "drove", "driven"},
            {"ride", "rode", "ridden"},
            {"rise", "rose", "risen"},
            {"fly", "flew", "flown"},
            {"draw", "drew", "drawn"},
            {"grow", "grew", "grown"},
            {"throw", "threw", "thrown"},
            {"begin", "began", "begun"},
            {"drink", "drank", "drunk"},
            {"sing", "sang", "sung"},
            {"swim", "swam", "swum"},
            {"ring", "rang", "rung"},
            {"sit", "sat", ""},
            {"stand", "stood", ""},
            {"understand", "understood", ""},
            {"feel", "felt", ""},
            {"keep", "kept", ""},
            {"sleep", "slept", ""},
            {"leave", "left", ""},
            {"meet", "met", ""},
            {"lose", "lost", ""},
            {"send", "sent", ""},
            {"spend", "spent", ""},
            {"build", "built", ""},
            {"hear", "heard", ""},
            {"hold", "held", ""},
            {"pay", "paid", ""},
            {"lay", "laid", ""},
            {"lie", "lay", "lain"},
            {"fall", "fell", "fallen"},
            {"forget", "forgot", "forgotten"},
            {"wear", "wore", "worn"},
            {"win", "won", ""},
            {"fight", "fought", ""},
            {"light", "lit", ""},
            {"lead", "led", ""},
            {"feed", "fed", ""},
            {"mean", "meant", ""},
            {"shoot", "shot", ""},
            {"wake", "woke", "woken"},
            {"hide", "hid", "hidden"},
            {"bite", "bit", "bitten"},
            {"child", "children", ""},
            {"man", "men", ""},
            {"woman", "women", ""},
            {"foot", "feet", ""},
            {"tooth", "teeth", ""},
            {"mouse", "mice", ""},
            {"person", "people", ""},
            {"goose", "geese", ""},
            {"good", "better", "best"},
            {"bad", "worse", "worst"},
        };
        QHash<QString, QString> map;
        for (const auto& row : table)
            for (int i = 1; i < 3; ++i)
                if (*row[i])
                    map.insert(QString::fromLatin1(row[i]), QString::fromLatin1(row[0]));
        return map;
    }();
    return forms;
}

bool isVowel(QChar c)
{
    // Only these five letters count as vowels here; y does not.
    return QStringLiteral("aeiou").contains(c);
}

void add(QStringList& list, const QString& word)
{
    // Stops stripping from leaving one letter or nothing: "is" would give "i", which is dropped
    // (the table still adds "be").
    if (word.size() >= 2 && !list.contains(word))
        list.append(word);
}

} // namespace

QStringList baseFormCandidates(const QString& typed)
{
    // The typed case is lost here, so the exact-match ordering in lookUp favours lowercase
    // headwords.
    const QString word = typed.trimmed().toLower();
    QStringList candidates;
    if (word.isEmpty())
        return candidates;
    candidates.append(word);
    if (const auto irregular = irregularForms().constFind(word);
        irregular != irregularForms().cend())
        add(candidates, *irregular);
    const auto stem = [&](qsizetype cut) { return word.left(word.size() - cut); };
    const auto endsWith = [&](const char* ending) { return word.endsWith(QLatin1String(ending)); };
    // These rules do not exclude one another: "flies" gives fly, fli and flie.
    if (endsWith("ies"))
        add(candidates, stem(3) + QLatin1Char('y'));
    if (endsWith("es"))
        add(candidates, stem(2));
    if (endsWith("s") && !endsWith("ss"))
        add(candidates, stem(1));
    // The ed rule below applies too: "tried" gives try, tri and trie.
    if (endsWith("ied"))
        add(candidates, stem(3) + QLatin1Char('y'));
    // Each ending adds the bare stem and the stem with e: "making" gives mak and make, "bigger"
    // gives big, bigg and bigge.
    for (const char* ending : {"ed", "ing", "er", "est"}) {
        if (!endsWith(ending))
            continue;
        const QString base = stem(qsizetype(qstrlen(ending)));
        // stopped -> stop, bigger -> big
        if (base.size() >= 3 && base.back() == base[base.size() - 2] && !isVowel(base.back()))
            add(candidates, base.left(base.size() - 1));
        add(candidates, base);
        // liked -> like, making -> make, larger -> large
        add(candidates, base + QLatin1Char('e'));
    }
    return candidates;
}

} // namespace dictionary
