// Every file the program writes reads back as what was meant: the weak-word list, the score file
// and the history, from lists in every encoding the program reads, written in the format the one
// rule gives and read again by the readers the program itself uses.
#include "TestFiles.h"
#include "record/ScoreLines.h"
#include "record/WeakWords.h"
#include "record/WordHistory.h"
#include "text/TextCodec.h"
#include "text/TextFile.h"
#include "text/WriteFormat.h"
#include "wordlists/ListReaders.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TextFormat)

namespace {

using testfiles::readAll;

// The pairs a list read by the drill holds, as text.
QList<QPair<QString, QString>> pairsOf(const wordlists::WordList& list)
{
    QList<QPair<QString, QString>> pairs;
    for (const wordlists::WordPair& pair : list.pairs)
        pairs.append({textcodec::toUnicode(pair.english, list.wordEncoding),
                      textcodec::toUnicode(pair.japanese, list.wordEncoding)});
    return pairs;
}

// Short pairs are the hard case: "ねこ" in EUC-JP is clean Shift-JIS too. Half-width katakana
// and a character beyond the BMP need every byte right.
const std::vector<weakwords::Pair> shortPairs{{"cat", "ねこ"}, {"dog", "いぬ"}};
const std::vector<weakwords::Pair> widePairs{{"café", "ｶﾌｪ"}, {"yoshinoya", "𠮷野家"}};

} // namespace

class tst_WriteFormat : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void everyWrittenFileReadsBack_data();
    void everyWrittenFileReadsBack();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_WriteFormat::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void tst_WriteFormat::everyWrittenFileReadsBack_data()
{
    QTest::addColumn<TextFormat>("list");
    QTest::addColumn<bool>("shortWords");
    const struct
    {
        const char* name;
        TextFormat format;
    } lists[] = {
        {"Shift-JIS, CR LF", {TextEncoding::shiftJis, false, LineEnd::carriageReturn}},
        {"Shift-JIS, lone CR", {TextEncoding::shiftJis, false, LineEnd::loneCarriageReturn}},
        {"UTF-8, LF", {TextEncoding::utf8, false, LineEnd::lineFeed}},
        {"UTF-8 with a mark, CR LF", {TextEncoding::utf8, true, LineEnd::carriageReturn}},
        {"EUC-JP, LF", {TextEncoding::eucJp, false, LineEnd::lineFeed}},
        {"UTF-16 LE, CR LF", {TextEncoding::utf16le, true, LineEnd::carriageReturn}},
        {"UTF-16 BE, LF", {TextEncoding::utf16be, true, LineEnd::lineFeed}},
    };
    for (const auto& list : lists) {
        QTest::addRow("%s, short words", list.name) << list.format << true;
        // Shift-JIS and EUC-JP hold no é and no 𠮷.
        if (list.format.encoding != TextEncoding::shiftJis &&
            list.format.encoding != TextEncoding::eucJp)
            QTest::addRow("%s, wide words", list.name) << list.format << false;
    }
}

void tst_WriteFormat::everyWrittenFileReadsBack()
{
    QFETCH(TextFormat, list);
    QFETCH(bool, shortWords);
    const std::vector<weakwords::Pair>& pairs = shortWords ? shortPairs : widePairs;
    QList<QPair<QString, QString>> expected;
    for (const weakwords::Pair& pair : pairs)
        expected.append({pair.english, pair.japanese});

    // The weak-word list: a new list the drill reads as the same pairs.
    const TextFormat listFormat = writtenFormat(WrittenFile::derivedList, list);
    const std::optional<QByteArray> bytes = weakwords::wordListBytes(pairs, listFormat);
    QVERIFY(bytes);
    if (textcodec::isWide(list.encoding)) {
        QVERIFY(bytes->startsWith(textcodec::byteOrderMarkOf(list.encoding)));
        QCOMPARE(bytes->size() % 2, 0);
    }
    const wordlists::WordList read = wordlists::readWordList({QStringLiteral("weak.txt"), *bytes});
    QCOMPARE(read.problem, wordlists::ListProblem::none);
    QCOMPARE(pairsOf(read), expected);
    QCOMPARE(read.fileFormat.encoding, listFormat.encoding);

    // The score file: a new one, then a line added to it, both read as drill results.
    const QString scorePath = dir->filePath(QStringLiteral("words.scr"));
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    for (int drill = 0; drill < 2; ++drill) {
        TextFile file;
        scorelines::addLine(file, scorePath, list, [&](TextEncoding encoding) {
            return scorelines::formatLine(japanese, QDate(2027, 3, 10), drill, drill, 2, encoding);
        });
    }
    const scorelines::ScoreHistory scores = scorelines::readScoreFile(scorePath, japanese);
    QCOMPARE(scores.failure, QString());
    QCOMPARE(scores.otherLines, 0);
    QCOMPARE(scores.scores.size(), std::size_t(2));
    QCOMPARE(scores.scores[1].misses, qint64(1));
    QCOMPARE(scores.scores[1].direction, scorelines::Direction::japaneseToEnglish);
    QCOMPARE(scores.scores[0].date, QDate(2027, 3, 10));
    QCOMPARE(scores.scores[0].perfect, true);

    // The history: every pair of the list found again under its words.
    const QString historyPath = dir->filePath(QStringLiteral("words.hst"));
    std::vector<wordhistory::Outcome> outcomes;
    for (const auto& [english, japanese] : expected)
        outcomes.push_back({english, japanese, false});
    for (const auto direction :
         {wordhistory::Direction::englishToJapanese, wordhistory::Direction::japaneseToEnglish})
        QCOMPARE(
            wordhistory::recordDrillInFile(historyPath, direction, outcomes, QDate(2027, 3, 10))
                .outcome,
            wordhistory::FileUpdate::written);
    const wordhistory::ReadResult history = wordhistory::readFile(historyPath);
    QCOMPARE(history.failure, QString());
    QCOMPARE(history.history.records().size(), std::size_t(2 * expected.size()));
    for (const auto& [english, japanese] : expected) {
        const wordhistory::Record* record =
            history.history.find(english, japanese, wordhistory::Direction::japaneseToEnglish);
        QVERIFY2(record, qPrintable(english));
        QCOMPARE(record->missed, qint64(1));
    }
    QCOMPARE(detectFormat(readAll(historyPath)).encoding, TextEncoding::utf8);
}

QTEST_MAIN(tst_WriteFormat)
#include "tst_WriteFormat.moc"
