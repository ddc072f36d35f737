// The starter lists shipped with the program: each reads as the drill reads it, no English word is
// misspelt or asked twice, and every Japanese side agrees with Debian's English-Japanese
// dictionary or stands, with its reason, in the reviewed exception file.
#include "dictionary/Dictionary.h"
#include "text/TextCodec.h"
#include "wordlists/ListReaders.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <flite/flite.h>

#include <map>
#include <optional>
#include <set>

extern "C" cst_lexicon* cmu_lex_init(void);

namespace {

struct Pair
{
    QString list;
    QString english;
    QString japanese;
};

QString starterDir()
{
    return QStringLiteral(LEXIWREN_STARTER_DIR);
}

QStringList listNames()
{
    return QDir(starterDir()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<Pair> allPairs()
{
    std::vector<Pair> pairs;
    for (const QString& name : listNames()) {
        const QString path = starterDir() + u'/' + name;
        const wordlists::WordList list = wordlists::readWordList({path, fileBytes(path)});
        for (const wordlists::WordPair& pair : list.pairs)
            pairs.push_back({name, textcodec::toUnicode(pair.english, list.wordEncoding),
                             textcodec::toUnicode(pair.japanese, list.wordEncoding)});
    }
    return pairs;
}

QStringList meanings(const QString& japanese)
{
    QStringList words = japanese.split(u'、');
    for (QString& word : words)
        word = word.trimmed();
    return words;
}

// Every Japanese translation the dictionary gives the word itself, as its own headword (a base
// form the dictionary would lead an inflected word to does not count). Empty where the word is
// no headword.
std::optional<std::set<QString>> translationsOf(const QString& english)
{
    std::optional<std::set<QString>> words;
    for (const dictionary::Entry& entry :
         dictionary::Dictionary::englishJapanese().lookUp(english)) {
        if (entry.headword.compare(english, Qt::CaseInsensitive) != 0)
            continue;
        if (!words)
            words.emplace();
        for (const dictionary::Sense& sense : entry.senses)
            for (const QString& word : sense.translations)
                words->insert(word.trimmed());
    }
    return words;
}

// The dictionary gives a verb made of a noun and する, and a word that takes な, の or に before
// a noun or a verb, by the bare noun (説明, 親切, 本当); a list gives the form a learner says,
// and the drill takes the bare noun for it as well.
bool agrees(const Pair& pair)
{
    const std::optional<std::set<QString>> found = translationsOf(pair.english);
    if (!found)
        return false;
    static const QRegularExpression wordEnding(QStringLiteral("(?<=.)(する|な|の|に)$"));
    for (QString meaning : meanings(pair.japanese))
        if (found->count(meaning) || found->count(meaning.remove(wordEnding)))
            return true;
    return false;
}

// The exception file: one pair a line, the English word, a tab, why the dictionary is not
// followed.
std::map<QString, QString> exceptions()
{
    std::map<QString, QString> reasons;
    const QString text = QString::fromUtf8(fileBytes(QStringLiteral(LEXIWREN_STARTER_EXCEPTIONS)));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        reasons[line.section(u'\t', 0, 0)] = line.section(u'\t', 1).trimmed();
    }
    return reasons;
}

} // namespace

class tst_StarterLists : public QObject
{
    Q_OBJECT

private slots:
    void listReadsAsTheDrillReadsIt_data();
    void listReadsAsTheDrillReadsIt();
    void noEnglishWordIsAskedTwice();
    void everyEnglishWordIsSpeltRight();
    void everyPairAgreesWithTheDictionary();
    void everyExceptionIsStillNeeded();
};

void tst_StarterLists::listReadsAsTheDrillReadsIt_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = listNames();
    QVERIFY2(names.size() >= 2, qPrintable(starterDir()));
    for (const QString& name : names)
        QTest::addRow("%s", qPrintable(name)) << name;
}

void tst_StarterLists::listReadsAsTheDrillReadsIt()
{
    QFETCH(QString, name);
    static const QRegularExpression orderedName(QStringLiteral("^\\d\\d_\\S+\\.txt$"));
    QVERIFY2(orderedName.match(name).hasMatch(), "a list's name starts with its place: NN_");

    const QByteArray bytes = fileBytes(starterDir() + u'/' + name);
    QVERIFY2(!bytes.contains('\r'), "the lists end their lines with LF alone");
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "the lists carry no byte-order mark");
    const QString text = QString::fromUtf8(bytes);
    QCOMPARE(text.toUtf8(), bytes); // no byte outside UTF-8

    const wordlists::WordList list = wordlists::readWordList({name, bytes});
    QCOMPARE(list.problem, wordlists::ListProblem::none);
    QCOMPARE(list.wordEncoding, TextEncoding::utf8);
    QCOMPARE(list.skipped, 0);
    QVERIFY(!list.pairs.empty());
    QVERIFY(list.pairs.size() <= 100);

    // The pairs the drill deals are the file's lines, two by two, with nothing lost or changed.
    QStringList lines = text.split(u'\n');
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(qsizetype(list.pairs.size()) * 2, lines.size());
    static const QRegularExpression englishWord(QStringLiteral("^[A-Za-z]+(?:[-' ][A-Za-z]+)*$"));
    // A Japanese side is what the learner types or reads: no Latin letters, brackets or notes.
    static const QRegularExpression notPlain(
        QStringLiteral("[A-Za-z()\\[\\]（）「」『』【】〔〕・/／;；,，。~〜～…]"));
    for (size_t i = 0; i < list.pairs.size(); ++i) {
        const QString english = QString::fromUtf8(list.pairs[i].english);
        const QString japanese = QString::fromUtf8(list.pairs[i].japanese);
        QCOMPARE(english, lines[2 * i]);
        QCOMPARE(japanese, lines[2 * i + 1]);
        QVERIFY2(englishWord.match(english).hasMatch(), qPrintable(english));
        QVERIFY2(!japanese.contains(notPlain), qPrintable(english + u' ' + japanese));
        const QStringList words = meanings(japanese);
        QVERIFY2(!words.contains(QString()), qPrintable(english + u' ' + japanese));
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), words.size());
    }
}

void tst_StarterLists::noEnglishWordIsAskedTwice()
{
    std::map<QString, QString> seenIn;
    QStringList twice;
    for (const Pair& pair : allPairs()) {
        const auto [where, added] = seenIn.emplace(pair.english.toLower(), pair.list);
        if (!added)
            twice << pair.english + u' ' + where->second + u' ' + pair.list;
    }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u'\n')));
    QVERIFY(seenIn.size() > 100);
}

void tst_StarterLists::everyEnglishWordIsSpeltRight()
{
    QVERIFY(translationsOf(QStringLiteral("water")));
    // flite's lexicon keeps only the words its letter-to-sound rules would say wrongly, so a
    // common word may be missing from it; a word found in neither place is taken as misspelt.
    cst_lexicon* lexicon = cmu_lex_init();
    QVERIFY(in_lex(lexicon, "hello", nullptr, nullptr));
    QVERIFY(!in_lex(lexicon, "recieve", nullptr, nullptr));
    QStringList unknown;
    for (const Pair& pair : allPairs()) {
        const QString word = pair.english.toLower();
        if (!translationsOf(word) &&
            !in_lex(lexicon, word.toUtf8().constData(), nullptr, nullptr))
            unknown << pair.english + u' ' + pair.list;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
}

void tst_StarterLists::everyPairAgreesWithTheDictionary()
{
    const auto reasons = exceptions();
    QStringList disagreeing;
    for (const Pair& pair : allPairs())
        if (!agrees(pair) && !reasons.count(pair.english)) {
            QStringList offered;
            for (const QString& word : translationsOf(pair.english).value_or(std::set<QString>{}))
                offered << word;
            disagreeing << pair.english + u' ' + pair.japanese + QStringLiteral(" (") + pair.list +
                               QStringLiteral("): ") + offered.join(u'、');
        }
    QVERIFY2(disagreeing.isEmpty(), qPrintable(disagreeing.join(u'\n')));
}

void tst_StarterLists::everyExceptionIsStillNeeded()
{
    std::map<QString, Pair> pairs;
    for (const Pair& pair : allPairs())
        pairs.emplace(pair.english, pair);
    QStringList stale;
    for (const auto& [english, reason] : exceptions()) {
        const auto found = pairs.find(english);
        if (found == pairs.end())
            stale << english + QStringLiteral(": no list has this word");
        else if (agrees(found->second))
            stale << english + QStringLiteral(": the dictionary agrees now");
        else if (reason.isEmpty())
            stale << english + QStringLiteral(": no reason given");
    }
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_StarterLists)
#include "tst_StarterLists.moc"
