// The dictd reader: index and dictzip data made here, whole, in many chunks, cut short and
// absent; the articles taken apart; inflected words led to their headwords; and the
// dictionaries Debian installs, where they are.
#include "DictZipWriter.h"
#include "devices/FliteLexicon.h"
#include "dictionary/Arpabet.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Inflection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace dictionary;

namespace {

// Articles of our own, in the layout of the English-Japanese dictionary.
const QList<std::pair<QByteArray, QByteArray>> sampleArticles = {
    {"Lamp", "Lamp //læmp// <pn>\nランプ社\na maker of lamps\n"},
    {"lamp", "lamp //læmp// <n>\n1. 灯り, ランプ\nlight source\n2. 電灯\nelectric light\n"},
    {"swim", "swim //swɪm// <v>\n1. 泳ぐ, 水泳する\nto move through water\n"},
    {"zebra",
     QByteArray("zebra //ˈziː.bɹə// <n>\n1. 縞馬, シマウマ\n") + QByteArray(300, 'x') + "\n"},
};

// Writes the bytes to the path, checking that the file opens and that every byte is written; a
// failed check marks the running test failed but only returns from this helper, so the caller
// keeps going.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Each private slot is one test that QTest runs in the order declared, and each slot ending in
// _data supplies the rows for the slot of the same name without that suffix.
class tst_Dictionary : public QObject
{
    Q_OBJECT
private slots:
    void readsArticles_data();
    void readsArticles();
    void missingFilesSayMissing();
    void damagedIndexLinesAreLeftOut();
    void englishArticle();
    void japaneseArticle();
    void baseForms_data();
    void baseForms();
    void lookUpFindsHeadwordOfInflectedForm();
    void debianDictionaries();
    void ipaFromArpabet_data();
    void ipaFromArpabet();
    void ipaFromFliteLexicon();
};

// A cutAt of -1 leaves the data whole, and a chunk length of 0 is the row named for a plain gzip
// stream with no chunk table; every row that must fail to open expects an empty zebra list, which
// is never read.
void tst_Dictionary::readsArticles_data()
{
    QTest::addColumn<int>("chunkLength");
    QTest::addColumn<qsizetype>("cutAt");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QByteArrayList>("zebra");

    // The zebra article carries 300 filler bytes, so with 32-byte chunks it spans at least ten
    // chunks and the reader must join them.
    const QByteArray zebra = sampleArticles[3].second;
    QTest::addRow("one chunk") << 60000 << qsizetype(-1) << true << QByteArrayList{zebra};
    // The zebra's article lies across several chunks of 32 bytes.
    QTest::addRow("many chunks") << 32 << qsizetype(-1) << true << QByteArrayList{zebra};
    QTest::addRow("gzip without chunk table")
        << 0 << qsizetype(-1) << true << QByteArrayList{zebra};
    // The chunk table names more bytes than the file holds.
    QTest::addRow("chunked, cut short") << 32 << qsizetype(120) << false << QByteArrayList{};
    QTest::addRow("gzip, cut short") << 0 << qsizetype(60) << false << QByteArrayList{};
    QTest::addRow("header only") << 32 << qsizetype(8) << false << QByteArrayList{};
}

void tst_Dictionary::readsArticles()
{
    QFETCH(int, chunkLength);
    QFETCH(qsizetype, cutAt);
    QFETCH(bool, opens);
    QFETCH(QByteArrayList, zebra);

    QTemporaryDir dir;
    const auto [index, text] = testdict::dictionary(sampleArticles);
    QByteArray data = testdict::dictzip(text, chunkLength);
    if (cutAt >= 0)
        data.truncate(cutAt);
    writeFile(dir.filePath("d.index"), index);
    writeFile(dir.filePath("d.dict.dz"), data);

    // The failure starts as missing, so the damaged comparison below only passes if open writes
    // the out-parameter itself.
    OpenFailure failure = OpenFailure::missing;
    std::optional<DictdFile> file =
        DictdFile::open(dir.filePath("d.index"), dir.filePath("d.dict.dz"), &failure);
    QCOMPARE(file.has_value(), opens);
    if (!opens) {
        QCOMPARE(failure, OpenFailure::damaged);
        return;
    }
    QCOMPARE(file->articles("zebra"), zebra);
    // Letters of either case find both the company and the thing, in the index's order.
    QCOMPARE(file->articles("LAMP"),
             (QByteArrayList{sampleArticles[0].second, sampleArticles[1].second}));
    QCOMPARE(file->articles("swim"), QByteArrayList{sampleArticles[2].second});
    // The index lookup does no inflection, so swimming finds nothing here, while
    // Dictionary::lookUp below leads it to swim; an empty key also finds nothing.
    QVERIFY(file->articles("swimming").isEmpty());
    QVERIFY(file->articles("").isEmpty());
}

void tst_Dictionary::missingFilesSayMissing()
{
    QTemporaryDir dir;
    // The failure starts as damaged, the reverse of readsArticles, so that missing must really be
    // written by open.
    OpenFailure failure = OpenFailure::damaged;
    QVERIFY(!DictdFile::open(dir.filePath("none.index"), dir.filePath("none.dict.dz"), &failure));
    QCOMPARE(failure, OpenFailure::missing);

    // A Dictionary over absent files does not fail to build; it reports not installed and answers
    // every query with an empty result.
    Dictionary absent(dir.filePath("none.index"), dir.filePath("none.dict.dz"));
    QVERIFY(!absent.isInstalled());
    QVERIFY(absent.lookUp("lamp").isEmpty());
    QVERIFY(absent.meanings("ランプ").isEmpty());
}

void tst_Dictionary::damagedIndexLinesAreLeftOut()
{
    const auto [index, text] = testdict::dictionary(sampleArticles);
    // A line without numbers, one with a digit dictd does not use, and one that points past
    // the end of the text.
    const QByteArray damaged = index + "broken\n" + "swim\tA*\tB\n" + "swim\t" +
                               testdict::number(text.size() - 2) + "\tZ\n";
    // fromBytes takes the index and compressed data from memory, so the appended damaged lines
    // need no files on disk.
    std::optional<DictdFile> file = DictdFile::fromBytes(damaged, testdict::dictzip(text, 32));
    QVERIFY(file);
    QCOMPARE(file->headwordCount(), 5);
    // Even with two more swim lines appended to the index, swim still yields only its one real
    // article.
    QCOMPARE(file->articles("swim"), QByteArrayList{sampleArticles[2].second});
    QVERIFY(file->articles("broken").isEmpty());
}

void tst_Dictionary::englishArticle()
{
    // The header line gives the headword, the text between the doubled slashes as IPA and the
    // angle-bracketed part of speech; each numbered sense then has a translation line split on
    // commas and a gloss line, so lamp yields two senses.
    const Entry lamp = parseEnglishArticle(sampleArticles[1].second);
    QCOMPARE(lamp.headword, QStringLiteral("lamp"));
    QCOMPARE(lamp.ipa, QStringLiteral("læmp"));
    QCOMPARE(lamp.senses.size(), 2);
    QCOMPARE(lamp.senses[0].partOfSpeech, QStringLiteral("n"));
    QCOMPARE(lamp.senses[0].translations, (QStringList{"灯り", "ランプ"}));
    QCOMPARE(lamp.senses[0].gloss, QStringLiteral("light source"));
    QCOMPARE(lamp.senses[1].translations, QStringList{"電灯"});

    // The data leave the next sense's number at the end of a line, and the phonetic form
    // stands in where no phonemic one is given.
    const Entry dog = parseEnglishArticle("dog /[dɒɡ]/ <n>\n犬 2.\ndomestic animal\n 3.\n");
    QCOMPARE(dog.headword, QStringLiteral("dog"));
    QCOMPARE(dog.ipa, QStringLiteral("dɒɡ"));
    QCOMPARE(dog.senses.size(), 1);
    QCOMPARE(dog.senses[0].translations, QStringList{"犬"});
    QCOMPARE(partOfSpeechName(dog.senses[0].partOfSpeech), QStringLiteral("名詞"));
}

void tst_Dictionary::japaneseArticle()
{
    const QByteArray article = " [ichi1]  高い /takai/, たかい /takai/\n"
                               "1. (adjective (keiyoushi))\n"
                               "high, tall\n"
                               "2. {値段・1}\n"
                               "         Note: colloquialismexpensive; costly\n"
                               "3. (to be) dear\n";
    // Only the English meaning lines are taken: the tag line, the braced line and the note line
    // add nothing, and the (to be) prefix is dropped, leaving dear.
    QCOMPARE(parseJapaneseArticle(article), (QStringList{"high", "tall", "dear"}));
}

// Each row names one base form that must be among the candidates; other candidates may appear
// beside it.
void tst_Dictionary::baseForms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("base");
    QTest::addRow("irregular past") << "ran"
                                    << "run";
    QTest::addRow("plural") << "apples"
                            << "apple";
    QTest::addRow("-ies") << "cities"
                          << "city";
    QTest::addRow("-es") << "boxes"
                         << "box";
    QTest::addRow("doubled consonant") << "stopped"
                                       << "stop";
    QTest::addRow("dropped e") << "making"
                               << "make";
    QTest::addRow("capital") << "Apple"
                             << "apple";
}

void tst_Dictionary::baseForms()
{
    QFETCH(QString, word);
    QFETCH(QString, base);
    // On failure, the message lists every candidate, joined by spaces.
    QVERIFY2(baseFormCandidates(word).contains(base),
             qPrintable(baseFormCandidates(word).join(' ')));
}

void tst_Dictionary::lookUpFindsHeadwordOfInflectedForm()
{
    QTemporaryDir dir;
    const auto [index, text] = testdict::dictionary(sampleArticles);
    writeFile(dir.filePath("d.index"), index);
    writeFile(dir.filePath("d.dict.dz"), testdict::dictzip(text, 32));
    Dictionary dictionary(dir.filePath("d.index"), dir.filePath("d.dict.dz"));
    QVERIFY(dictionary.isInstalled());

    const QList<Entry> swam = dictionary.lookUp(QStringLiteral("swimming"));
    QCOMPARE(swam.size(), 1);
    QCOMPARE(swam[0].headword, QStringLiteral("swim"));
    // The thing before the company of the same name.
    const QList<Entry> lamps = dictionary.lookUp(QStringLiteral("Lamps"));
    QCOMPARE(lamps.size(), 2);
    QCOMPARE(lamps[0].headword, QStringLiteral("lamp"));
    // The IPA comes from the headword the inflected form leads to, here the first entry, lamp.
    QCOMPARE(dictionary.ipa(QStringLiteral("lamps")), QStringLiteral("læmp"));
    // An entry that merely begins with a headword does not match it.
    QVERIFY(dictionary.lookUp(QStringLiteral("lampshade")).isEmpty());
}

void tst_Dictionary::debianDictionaries()
{
    // Both dictionaries come from the installed system paths, so the test is skipped unless both
    // packages are present.
    Dictionary& english = Dictionary::englishJapanese();
    Dictionary& japanese = Dictionary::japaneseEnglish();
    if (!english.isInstalled() || !japanese.isInstalled())
        QSKIP("dict-freedict-eng-jpn and dict-freedict-jpn-eng are not installed");
    QCOMPARE(english.packageName(), QStringLiteral("dict-freedict-eng-jpn"));

    const QList<Entry> apple = english.lookUp(QStringLiteral("apple"));
    QVERIFY(!apple.isEmpty());
    QCOMPARE(apple[0].headword, QStringLiteral("apple"));
    QCOMPARE(apple[0].ipa, QStringLiteral("ˈæp.əl"));
    QVERIFY(apple[0].senses[0].translations.contains(QStringLiteral("林檎")));
    QVERIFY(apple[0].senses[0].translations.contains(QStringLiteral("りんご")));
    QCOMPARE(english.lookUp(QStringLiteral("ran")).value(0).headword, QStringLiteral("run"));
    QCOMPARE(english.lookUp(QStringLiteral("apples")).value(0).headword, QStringLiteral("apple"));
    QVERIFY(japanese.meanings(QStringLiteral("大きい")).contains(QStringLiteral("large")));
    QVERIFY(japanese.meanings(QStringLiteral("猫")).contains(QStringLiteral("cat")));
}

// A 1 after a vowel sets ˈ before its syllable: it goes before the one consonant ahead of the
// vowel (b ax0 n ae1 gives bəˈnæ), or straight before the vowel when a vowel precedes it. A 0 sets
// no mark, so ah0 is ə while ah1 is ʌ. Pauses are dropped, and one unknown phone empties the whole
// result.
void tst_Dictionary::ipaFromArpabet_data()
{
    QTest::addColumn<QString>("phones");
    QTest::addColumn<QString>("ipa");
    QTest::addRow("stress on the first syllable") << "ae1 p ah0 l"
                                                  << "ˈæpəl";
    QTest::addRow("stress later, after one consonant") << "b ax0 n ae1 n ax0"
                                                       << "bəˈnænə";
    QTest::addRow("stress after a vowel") << "k ey0 ao1 s"
                                          << "keɪˈɔs";
    QTest::addRow("r-coloured vowels") << "w ao1 t er0"
                                       << "ˈwɔtɚ";
    QTest::addRow("two-letter consonants") << "th ih1 ng k"
                                           << "ˈθɪŋk";
    QTest::addRow("affricates and y") << "jh ah1 ch y uw0"
                                      << "ˈdʒʌtʃju";
    QTest::addRow("no stress given") << "dh ah0"
                                     << "ðə";
    QTest::addRow("pause left out") << "pau hh ay1 pau"
                                    << "ˈhaɪ";
    QTest::addRow("unknown phone") << "ae1 q"
                                   << "";
    QTest::addRow("nothing") << ""
                             << "";
}

void tst_Dictionary::ipaFromArpabet()
{
    QFETCH(QString, phones);
    QFETCH(QString, ipa);
    // SkipEmptyParts turns the empty row into an empty list, which must give an empty string.
    QCOMPARE(arpabetToIpa(phones.split(' ', Qt::SkipEmptyParts)), ipa);
}

void tst_Dictionary::ipaFromFliteLexicon()
{
    // flite is a dependency of the program's voice: its lexicon is always there.
    QCOMPARE(flitelexicon::phones(QStringLiteral("apple")), (QStringList{"ae1", "p", "ax0", "l"}));
    // A capitalised word is found just as a lower-case one is.
    QCOMPARE(arpabetToIpa(flitelexicon::phones(QStringLiteral("Water"))), QStringLiteral("ˈwɔtɚ"));
    // A word of no dictionary still gets a pronunciation from the letter-to-sound rules.
    QVERIFY(!arpabetToIpa(flitelexicon::phones(QStringLiteral("blorpish"))).isEmpty());
    // An empty word gives no phones at all.
    QVERIFY(flitelexicon::phones(QString()).isEmpty());
}

// The tests run under a QCoreApplication, so none of them can create widgets.
QTEST_GUILESS_MAIN(tst_Dictionary)
#include "tst_Dictionary.moc"
