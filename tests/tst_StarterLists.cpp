// The starter lists shipped with the program: each reads as the drill reads it, no English word is
// misspelt or asked twice, and every Japanese side agrees with Debian's English-Japanese
// dictionary or stands, with its reason, in the reviewed exception file.
#include "text/TextCodec.h"
#include "wordlists/ListReaders.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <flite/flite.h>
#include <zlib.h>

#include <map>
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

// Every Japanese translation the dictionary gives each headword (folded to small letters), in
// dictd's own layout: an index of "headword, base64 offset, base64 length" into the inflated
// text, where an entry's first line names the word and each numbered sense lists translations
// parted by ", " above an English gloss.
std::map<QString, std::set<QString>> readDictionary()
{
    const QString base = QStringLiteral("/usr/share/dictd/freedict-eng-jpn");
    QByteArray text;
    if (gzFile dz = gzopen(QFile::encodeName(base + ".dict.dz").constData(), "rb")) {
        char buffer[1 << 16];
        for (int n; (n = gzread(dz, buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        gzclose(dz);
    }
    const auto number = [](const QByteArray& digits) {
        static const QByteArray alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        qint64 value = 0;
        for (char digit : digits)
            value = value * 64 + alphabet.indexOf(digit);
        return value;
    };
    static const QRegularExpression senseNumber(QStringLiteral("^\\d+\\.\\s*|\\s+\\d+\\.$"));
    static const QRegularExpression japaneseLetter(QStringLiteral("[\\x{3040}-\\x{9FFF}]"));
    std::map<QString, std::set<QString>> translations;
    for (const QByteArray& line : fileBytes(base + ".index").split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3)
            continue;
        std::set<QString>& words = translations[QString::fromUtf8(fields[0]).toLower()];
        const QString entry = QString::fromUtf8(text.mid(number(fields[1]), number(fields[2])));
        for (QString senseLine : entry.split(u'\n').mid(1)) {
            senseLine = senseLine.trimmed().remove(senseNumber);
            if (senseLine.contains(japaneseLetter))
                for (const QString& word : senseLine.split(QStringLiteral(", ")))
                    words.insert(word.trimmed());
        }
    }
    return translations;
}

const std::map<QString, std::set<QString>>& dictionaryTranslations()
{
    static const std::map<QString, std::set<QString>> translations = readDictionary();
    return translations;
}

// The dictionary gives a verb made of a noun and する, and a word that takes な, の or に before
// a noun or a verb, by the bare noun (説明, 親切, 本当); a list gives the form a learner says,
// and the drill takes the bare noun for it as well.
bool agrees(const Pair& pair, const std::map<QString, std::set<QString>>& translations)
{
    const auto found = translations.find(pair.english.toLower());
    if (found == translations.end())
        return false;
    static const QRegularExpression wordEnding(QStringLiteral("(?<=.)(する|な|の|に)$"));
    for (QString meaning : meanings(pair.japanese))
        if (found->second.count(meaning) || found->second.count(meaning.remove(wordEnding)))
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
    const auto& translations = dictionaryTranslations();
    QVERIFY(translations.count(QStringLiteral("water")));
    // flite's lexicon keeps only the words its letter-to-sound rules would say wrongly, so a
    // common word may be missing from it; a word found in neither place is taken as misspelt.
    cst_lexicon* lexicon = cmu_lex_init();
    QVERIFY(in_lex(lexicon, "hello", nullptr, nullptr));
    QVERIFY(!in_lex(lexicon, "recieve", nullptr, nullptr));
    QStringList unknown;
    for (const Pair& pair : allPairs()) {
        const QString word = pair.english.toLower();
        if (!translations.count(word) &&
            !in_lex(lexicon, word.toUtf8().constData(), nullptr, nullptr))
            unknown << pair.english + u' ' + pair.list;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
}

void tst_StarterLists::everyPairAgreesWithTheDictionary()
{
    const auto& translations = dictionaryTranslations();
    const auto reasons = exceptions();
    QStringList disagreeing;
    for (const Pair& pair : allPairs())
        if (!agrees(pair, translations) && !reasons.count(pair.english)) {
            const auto found = translations.find(pair.english.toLower());
            QStringList offered;
            if (found != translations.end())
                for (const QString& word : found->second)
                    offered << word;
            disagreeing << pair.english + u' ' + pair.japanese + QStringLiteral(" (") + pair.list +
                               QStringLiteral("): ") + offered.join(u'、');
        }
    QVERIFY2(disagreeing.isEmpty(), qPrintable(disagreeing.join(u'\n')));
}

void tst_StarterLists::everyExceptionIsStillNeeded()
{
    const auto& translations = dictionaryTranslations();
    std::map<QString, Pair> pairs;
    for (const Pair& pair : allPairs())
        pairs.emplace(pair.english, pair);
    QStringList stale;
    for (const auto& [english, reason] : exceptions()) {
        const auto found = pairs.find(english);
        if (found == pairs.end())
            stale << english + QStringLiteral(": no list has this word");
        else if (agrees(found->second, translations))
            stale << english + QStringLiteral(": the dictionary agrees now");
        else if (reason.isEmpty())
            stale << english + QStringLiteral(": no reason given");
    }
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(u'\n')));
}

QTEST_GUILESS_MAIN(tst_StarterLists)
#include "tst_StarterLists.moc"
