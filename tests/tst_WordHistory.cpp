// The history beside a word list: the box and due rules on a fixed day, and the file read and
// written again with what the program cannot read kept as it was.
#include "record/WordHistory.h"

#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using wordhistory::Direction;
using wordhistory::History;
using wordhistory::Outcome;

namespace {

const QByteArray header = wordhistory::headerLine() + '\n';

QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

History one(const QByteArray& line)
{
    return wordhistory::parse(header + line + '\n');
}

} // namespace

class tst_WordHistory : public QObject
{
    Q_OBJECT

private slots:
    void boxAndDueRules_data();
    void boxAndDueRules();
    void pairTwiceInOneDrillMovesOnceAndOnlyRightIfRightEveryTime();
    void unreadableLinesAndUnknownColumnsAreKept();
    void wordsWithTabsAndBackslashesComeBack_data();
    void wordsWithTabsAndBackslashesComeBack();
    void editedPairsKeepTheirRecords_data();
    void editedPairsKeepTheirRecords();
    void drillInFileTellsWhatTheFileHeldAndNotesAReview();
    void fileThatIsNoHistoryIsNotRead();
    void drillsEndingTogetherKeepEachOthersRecords();
};

void tst_WordHistory::boxAndDueRules_data()
{
    QTest::addColumn<QByteArray>("before"); // the pair's line, or empty for a pair never drilled
    QTest::addColumn<bool>("rightFirstTime");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("missed");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("due");

    const QDate day(2027, 3, 10);
    QTest::addRow("new pair right first time")
        << QByteArray() << true << day << 2 << 1 << 0 << day << day.addDays(2);
    QTest::addRow("new pair missed")
        << QByteArray() << false << day << 1 << 0 << 1 << day << day.addDays(1);
    QTest::addRow("box 0 right") << utf8("apple\tりんご\t英和\t0\t0\t3\t2027-03-01\t2027-03-02")
                                 << true << day << 1 << 1 << 3 << day << day.addDays(1);
    QTest::addRow("box 1 right, due after 2 days")
        << utf8("apple\tりんご\t英和\t1\t1\t0\t2027-03-01\t2027-03-02") << true << day << 2 << 2
        << 0 << day << day.addDays(2);
    QTest::addRow("box 3 right, due after 7 days")
        << utf8("apple\tりんご\t英和\t3\t3\t0\t2027-03-01\t2027-03-05") << true << day << 4 << 4
        << 0 << day << day.addDays(7);
    QTest::addRow("box 5 right, due after 30 days")
        << utf8("apple\tりんご\t英和\t5\t5\t2\t2027-03-01\t2027-03-15") << true << day << 6 << 6
        << 2 << day << day.addDays(30);
    QTest::addRow("box 6 right, due after 60 days")
        << utf8("apple\tりんご\t英和\t6\t6\t0\t2027-03-01\t2027-03-31") << true << day << 7 << 7
        << 0 << day << day.addDays(60);
    QTest::addRow("box 7 stays 7") << utf8("apple\tりんご\t英和\t7\t9\t0\t2027-01-01\t2027-03-02")
                                   << true << day << 7 << 10 << 0 << day << day.addDays(60);
    QTest::addRow("missed in box 6 goes back to box 1")
        << utf8("apple\tりんご\t英和\t6\t6\t0\t2027-03-01\t2027-03-31") << false << day << 1 << 6
        << 1 << day << day.addDays(1);
    QTest::addRow("drilled early, before its due day")
        << utf8("apple\tりんご\t英和\t4\t4\t0\t2027-03-09\t2027-03-23") << true << day << 5 << 5
        << 0 << day << day.addDays(14);
    // The record was last drilled on a day after today (a clock that was, or is, wrong): today
    // is today, so a miss is due tomorrow and a right answer one interval from today; the box
    // and counts are kept.
    QTest::addRow("record dated ahead of the clock, right")
        << utf8("apple\tりんご\t英和\t2\t2\t1\t2027-03-20\t2027-03-24") << true << day << 3 << 3
        << 1 << day << day.addDays(4);
    QTest::addRow("record dated a year ahead, missed")
        << utf8("apple\tりんご\t英和\t4\t4\t1\t2028-03-10\t2028-03-17") << false << day << 1 << 4
        << 2 << day << day.addDays(1);
    QTest::addRow("last drilled at the calendar's end")
        << utf8("apple\tりんご\t英和\t7\t9\t0\t9999-12-30\t9999-12-31") << true << day << 7 << 10
        << 0 << day << day.addDays(60);
    // Dates a year of four digits can hold.
    QTest::addRow("drilled at the calendar's end")
        << utf8("apple\tりんご\t英和\t7\t9\t0\t9999-10-01\t9999-11-30") << true
        << QDate(9999, 12, 30) << 7 << 10 << 0 << QDate(9999, 10, 31) << QDate(9999, 12, 30);
    // The record is the pair's as the drill compares words: letter case, spaces at the ends. It
    // is written back under the list's text.
    QTest::addRow("case changed in the list")
        << utf8("APPLE\tりんご\t英和\t3\t3\t0\t2027-03-01\t2027-03-05") << true << day << 4 << 4
        << 0 << day << day.addDays(7);
    QTest::addRow("end spaces in the file")
        << utf8("apple \t りんご\t英和\t3\t3\t0\t2027-03-01\t2027-03-05") << true << day << 4 << 4
        << 0 << day << day.addDays(7);
    // A line that cannot be read is no record: the pair is drilled as new.
    QTest::addRow("broken box") << utf8("apple\tりんご\t英和\t6x\t5\t0\t2027-03-01\t2027-03-31")
                                << true << day << 2 << 1 << 0 << day << day.addDays(2);
    // The record of the other direction is another pair's record.
    QTest::addRow("other direction's record untouched")
        << utf8("apple\tりんご\t和英\t5\t5\t0\t2027-03-01\t2027-03-15") << false << day << 1 << 0
        << 1 << day << day.addDays(1);
}

void tst_WordHistory::boxAndDueRules()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, rightFirstTime);
    QFETCH(QDate, today);
    QFETCH(int, box);
    QFETCH(int, right);
    QFETCH(int, missed);
    QFETCH(QDate, last);
    QFETCH(QDate, due);

    History history = before.isEmpty() ? wordhistory::parse({}) : one(before);
    history.recordDrill(
        Direction::englishToJapanese,
        {Outcome{QStringLiteral("apple"), QStringLiteral("りんご"), rightFirstTime}}, today);
    // Written and read back, as the next drill finds it.
    const History after = wordhistory::parse(history.toBytes());
    const wordhistory::Record* r =
        after.find(QStringLiteral("apple"), QStringLiteral("りんご"), Direction::englishToJapanese);
    QVERIFY(r);
    QCOMPARE(r->box, box);
    QCOMPARE(r->right, right);
    QCOMPARE(r->missed, missed);
    QCOMPARE(r->lastDrilled, last);
    QCOMPARE(r->due, due);
    // Due on its due day and after it, not the day before.
    const auto isDue = [&](QDate day) {
        return after.isDue(QStringLiteral("apple"), QStringLiteral("りんご"),
                           Direction::englishToJapanese, day);
    };
    QVERIFY(!isDue(due.addDays(-1)));
    QVERIFY(isDue(due));
    QVERIFY(isDue(due.addDays(1)));
    // Written under the list's text, and once (a broken line is kept besides).
    QCOMPARE(history.toBytes().count(utf8("apple\tりんご\t英和\t")),
             before.contains(utf8("6x")) ? 2 : 1);
    // A record of the other direction, or a line that is no record, is still there as it was.
    if (before.contains(utf8("和英")) || before.contains(utf8("6x")))
        QVERIFY(history.toBytes().contains(before + '\n'));
    // A pair never drilled is due in any direction.
    QVERIFY(after.isDue(QStringLiteral("pear"), QStringLiteral("なし"),
                        Direction::englishToJapanese, today));
}

void tst_WordHistory::pairTwiceInOneDrillMovesOnceAndOnlyRightIfRightEveryTime()
{
    const QDate day(2027, 3, 10);
    History history = one(utf8("apple\tりんご\t和英\t3\t3\t0\t2027-03-01\t2027-03-05"));
    const Outcome right{QStringLiteral("apple"), QStringLiteral("りんご"), true};
    Outcome missed = right;
    missed.rightFirstTime = false;
    history.recordDrill(Direction::japaneseToEnglish, {right, missed}, day);
    const wordhistory::Record* r = history.find(QStringLiteral("apple"), QStringLiteral("りんご"),
                                                Direction::japaneseToEnglish);
    QVERIFY(r);
    QCOMPARE(r->box, 1);
    QCOMPARE(r->right, 3);
    QCOMPARE(r->missed, 1);
    QCOMPARE(history.records().size(), std::size_t(1));

    history.recordDrill(Direction::japaneseToEnglish, {right, right}, day.addDays(1));
    QCOMPARE(r->box, 2);
    QCOMPARE(r->right, 4);
}

void tst_WordHistory::unreadableLinesAndUnknownColumnsAreKept()
{
    const QByteArray kept[] = {
        utf8("# a note the learner wrote"),
        utf8(""),
        utf8("broken\tline"),
        utf8("apple\tりんご\t英和\t9\t0\t0\t2027-03-01\t2027-03-02"),     // no such box
        utf8("apple\tりんご\t英和\t1\t0\t0\t2027-02-30\t2027-03-02"),     // no such day
        utf8("apple\tりんご\tsideways\t1\t0\t0\t2027-03-01\t2027-03-02"), // no such direction
        QByteArray("bad\xff\tutf8\t\xe8\x8b\xb1\xe5\x92\x8c\t1\t0\t0\t2027-03-01\t2027-03-02"),
        QByteArray("nul\0byte\x1a", 9),
    };
    QByteArray bytes = wordhistory::headerLine() + "\tnote\n";
    for (const QByteArray& line : kept)
        bytes += line + '\n';
    const QByteArray untouched =
        utf8("pear\tなし\t英和\t2\t2\t0\t2027-03-01\t2027-03-03\tfirst seen\r");
    const QByteArray drilled = utf8("grape\tぶどう\t英和\t02\t2\t0\t2027-03-01\t2027-03-03\tx\ty");
    bytes += untouched + '\n' + drilled + '\n';
    // A second line for a pair already read is no record of its own.
    const QByteArray again = utf8("pear\tなし\t英和\t5\t5\t0\t2027-03-01\t2027-03-03");
    bytes += again;

    History history = wordhistory::parse(bytes);
    QCOMPARE(history.records().size(), std::size_t(2));
    // The lines of columns that could not be read are named; the learner's notes and a second
    // line of a pair are not.
    QCOMPARE(history.brokenLines(), (std::vector<qsizetype>{4, 5, 6, 7, 8}));
    const wordhistory::Record* pear =
        history.find(QStringLiteral("pear"), QStringLiteral("なし"), Direction::englishToJapanese);
    QVERIFY(pear);
    QCOMPARE(pear->box, 2);
    // Read unchanged, the file comes back as it was, the missing last LF apart.
    QCOMPARE(history.toBytes(), bytes + '\n');

    history.recordDrill(Direction::englishToJapanese,
                        {Outcome{QStringLiteral("grape"), QStringLiteral("ぶどう"), true},
                         Outcome{QStringLiteral("fig"), QStringLiteral("いちじく"), false}},
                        QDate(2027, 3, 10));
    QByteArray expected = wordhistory::headerLine() + "\tnote\n";
    for (const QByteArray& line : kept)
        expected += line + '\n';
    expected += untouched + '\n';
    expected += utf8("grape\tぶどう\t英和\t3\t3\t0\t2027-03-10\t2027-03-14\tx\ty\n");
    expected += again + '\n';
    expected += utf8("fig\tいちじく\t英和\t1\t0\t1\t2027-03-10\t2027-03-11\n");
    QCOMPARE(history.toBytes(), expected);

    // A file without the header gets one; its first line is read like any other.
    const History headless = wordhistory::parse(drilled + '\n');
    QCOMPARE(headless.records().size(), std::size_t(1));
    QCOMPARE(headless.toBytes(), header + drilled + '\n');

    // A byte-order mark some editor put first is no part of the header, nor of a first record.
    const QByteArray mark("\xEF\xBB\xBF");
    const History marked = wordhistory::parse(mark + header + drilled + '\n');
    QCOMPARE(marked.records().size(), std::size_t(1));
    QCOMPARE(marked.toBytes(), header + drilled + '\n');
    const History markedHeadless = wordhistory::parse(mark + drilled + '\n');
    QVERIFY(markedHeadless.find(QStringLiteral("grape"), QStringLiteral("ぶどう"),
                                Direction::englishToJapanese));
}

void tst_WordHistory::wordsWithTabsAndBackslashesComeBack_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    // The record's line as written: the two sides' columns, before the direction's.
    QTest::addColumn<QByteArray>("columns");

    QTest::addRow("tab") << QStringLiteral("a\tb") << QStringLiteral("あ") << utf8("a\\tb\tあ");
    QTest::addRow("backslash and a t after it")
        << QStringLiteral("C:\\t") << QStringLiteral("あ") << utf8("C:\\\\t\tあ");
    QTest::addRow("line feed") << QStringLiteral("a") << QStringLiteral("改行\nと")
                               << utf8("a\t改行\\nと");
    QTest::addRow("carriage return")
        << QStringLiteral("a") << QStringLiteral("と\r復帰") << utf8("a\tと\\r復帰");
    QTest::addRow("backslash last") << QStringLiteral("more\\") << QStringLiteral("あ")
                                    << utf8("more\\\\\tあ");
}

void tst_WordHistory::wordsWithTabsAndBackslashesComeBack()
{
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QFETCH(QByteArray, columns);
    History history = wordhistory::parse({});
    history.recordDrill(Direction::japaneseToEnglish, {Outcome{english, japanese, true}},
                        QDate(2027, 3, 10));
    const QByteArray bytes = history.toBytes();
    // Written as escapes: no raw tab, CR or LF inside a column, where another reader (or a
    // person's editor) would take it for a column or a line end.
    QCOMPARE(bytes, header + columns + utf8("\t和英\t2\t1\t0\t2027-03-10\t2027-03-12\n"));
    const History back = wordhistory::parse(bytes);
    QVERIFY(back.find(english, japanese, Direction::japaneseToEnglish));
    QCOMPARE(back.toBytes(), bytes);
}

void tst_WordHistory::editedPairsKeepTheirRecords_data()
{
    QTest::addColumn<QByteArray>("records"); // 英和 records, one a line
    QTest::addColumn<QStringList>("list");   // English, Japanese, English, Japanese...
    QTest::addColumn<int>("box");            // of the list's first pair after matching, 0 for none
    QTest::addColumn<int>("listRecords");

    const QByteArray kitchen = utf8("kitchen\t台所\t英和\t5\t5\t2\t2027-03-01\t2027-03-31\n");
    const QByteArray queen = utf8("queen\t女王\t英和\t4\t4\t1\t2027-03-01\t2027-03-08\n");
    QTest::addRow("Japanese side edited")
        << kitchen + queen << QStringList{"kitchen", "キッチン", "queen", "女王"} << 5 << 2;
    QTest::addRow("English side edited, in the file's other case")
        << kitchen << QStringList{"KITCHENS", "台所"} << 5 << 1;
    QTest::addRow("case change alone") << queen << QStringList{"Queen", "女王"} << 4 << 1;
    // What an editor left before the list's first word, and spaces around a side.
    QTest::addRow("byte-order mark and end spaces in the list")
        << queen << QStringList{QStringLiteral("\uFEFFqueen"), QStringLiteral(" 女王 ")} << 4 << 1;
    // Two records the pair could take: it takes neither, and both stay out of the list.
    QTest::addRow("two records for one pair")
        << kitchen + utf8("kitchen\t厨房\t英和\t2\t1\t0\t2027-03-01\t2027-03-03\n")
        << QStringList{"kitchen", "キッチン"} << 0 << 0;
    // Two pairs could take the one record: neither does.
    QTest::addRow("two pairs for one record")
        << kitchen << QStringList{"kitchen", "キッチン", "kitchen", "調理場"} << 0 << 0;
    // A record whose pair is still in the list is that pair's.
    QTest::addRow("record still in the list")
        << kitchen << QStringList{"kitchen", "キッチン", "kitchen", "台所"} << 0 << 1;
    // Nothing in common: the record left with its pair.
    QTest::addRow("pair replaced") << kitchen << QStringList{"bath", "風呂"} << 0 << 0;
}

void tst_WordHistory::editedPairsKeepTheirRecords()
{
    QFETCH(QByteArray, records);
    QFETCH(QStringList, list);
    QFETCH(int, box);
    QFETCH(int, listRecords);

    const QByteArray file = header + records;
    History history = wordhistory::parse(file);
    std::vector<wordhistory::Pair> pairs;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        pairs.push_back({list[i], list[i + 1]});
    history.matchList(pairs);
    const wordhistory::Record* r = history.find(list[0], list[1], Direction::englishToJapanese);
    QCOMPARE(r ? r->box : 0, box);
    QCOMPARE(history.listRecords().size(), std::size_t(listRecords));
    // Every record stays in the file, the pairs that left the list included.
    QCOMPARE(history.records().size(), std::size_t(records.count('\n')));

    // A drill writes the record under the pair's new text, and keeps the others' lines.
    history.recordDrill(Direction::englishToJapanese, {Outcome{list[0], list[1], true}},
                        QDate(2027, 4, 1));
    const QByteArray written = history.toBytes();
    const QByteArray line = (list[0] + QLatin1Char('\t') + list[1]).toUtf8() + "\t英和\t" +
                            QByteArray::number(box == 0 ? 2 : box + 1) + '\t';
    QVERIFY2(written.contains('\n' + line), written.constData());
    QCOMPARE(written.count('\n'), file.count('\n') + (box == 0 ? 1 : 0));
}

void tst_WordHistory::drillInFileTellsWhatTheFileHeldAndNotesAReview()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("words.hst");
    // Drilled on a clock a year ahead; a line broken by hand.
    const QByteArray broken = utf8("pear\tなし\t英和\t6x\t5\t0\t2027-03-01\t2027-03-31");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(header + utf8("kitchen\t台所\t英和\t3\t3\t0\t2028-03-01\t2028-03-05\n") +
                   broken + '\n');
    }
    const QDate today(2027, 3, 2);
    const wordhistory::DrillContext context{
        {{QStringLiteral("kitchen"), QStringLiteral("キッチン")},
         {QStringLiteral("pear"), QStringLiteral("なし")}},
        TextEncoding::utf8,
        wordhistory::ReviewNote{today, Direction::englishToJapanese, 3, 2}};
    // The list opened: both pairs are due, the one dated ahead of the clock too.
    History opened = wordhistory::readFile(path).history;
    opened.matchList(context.list);
    QVERIFY(opened.isDue(QStringLiteral("kitchen"), QStringLiteral("キッチン"),
                         Direction::englishToJapanese, today));

    const wordhistory::UpdateResult first = wordhistory::recordDrillInFile(
        path, Direction::englishToJapanese,
        {Outcome{QStringLiteral("kitchen"), QStringLiteral("キッチン"), false},
         Outcome{QStringLiteral("pear"), QStringLiteral("なし"), false}},
        today, context);
    QCOMPARE(first.outcome, wordhistory::FileUpdate::written);
    QCOMPARE(first.brokenLines, std::vector<qsizetype>{3});
    QVERIFY(first.datesAheadOfClock);

    const History after = wordhistory::readFile(path).history;
    const wordhistory::Record* kitchen = after.find(
        QStringLiteral("kitchen"), QStringLiteral("キッチン"), Direction::englishToJapanese);
    QVERIFY(kitchen);
    QCOMPARE(kitchen->missed, 1);
    QCOMPARE(kitchen->due, today.addDays(1));
    QVERIFY(after.toBytes().contains('\n' + broken + '\n'));
    QCOMPARE(after.reviewNotes().size(), std::size_t(1));
    QVERIFY(after.reviewNotes().front() == *context.review);
    QVERIFY(after.toBytes().endsWith(utf8("復習\t2027-03-02\t英和\t3/2\n")));
    // The broken line is not a note, the note is not a broken line.
    QCOMPARE(after.brokenLines(), std::vector<qsizetype>{3});

    // Drilled again with the clock right: no date is ahead any more.
    const wordhistory::UpdateResult second = wordhistory::recordDrillInFile(
        path, Direction::englishToJapanese,
        {Outcome{QStringLiteral("kitchen"), QStringLiteral("キッチン"), true}}, today.addDays(1),
        {context.list, TextEncoding::utf8, std::nullopt});
    QVERIFY(!second.datesAheadOfClock);
}

void tst_WordHistory::fileThatIsNoHistoryIsNotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const wordhistory::ReadResult absent = wordhistory::readFile(dir.filePath("none.hst"));
    QVERIFY(absent.absent);
    QVERIFY(absent.failure.isEmpty());

    const QString fifo = dir.filePath("fifo.hst");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const wordhistory::ReadResult pipe = wordhistory::readFile(fifo);
    QVERIFY(!pipe.absent);
    QVERIFY(!pipe.failure.isEmpty());

    QVERIFY(QDir(dir.path()).mkdir("folder.hst"));
    QVERIFY(!wordhistory::readFile(dir.filePath("folder.hst")).failure.isEmpty());

    const QString huge = dir.filePath("huge.hst");
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(wordhistory::largestFile + 1));
    }
    const wordhistory::ReadResult tooLarge = wordhistory::readFile(huge);
    QVERIFY(!tooLarge.failure.isEmpty());
    QVERIFY(tooLarge.history.records().empty());

    const QString good = dir.filePath("good.hst");
    {
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(header + utf8("a\tあ\t英和\t1\t1\t0\t2027-03-01\t2027-03-02\r\n") +
                   QByteArray("\x1a\r\n"));
    }
    const wordhistory::ReadResult read = wordhistory::readFile(good);
    QVERIFY(read.failure.isEmpty());
    QCOMPARE(read.history.records().size(), std::size_t(1));
    // The byte that ends a Shift-JIS text file is text here, and the CR before an LF is kept.
    QCOMPARE(read.history.toBytes(),
             header + utf8("a\tあ\t英和\t1\t1\t0\t2027-03-01\t2027-03-02\r\n") + "\x1a\r\n");
}

void tst_WordHistory::drillsEndingTogetherKeepEachOthersRecords()
{
    // Two programs drilling one list, each its own pair, end drill after drill at the same time:
    // each reads the file, records its drill and writes the file whole.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("words.hst");
    constexpr int drills = 40;
    std::atomic<int> failures = 0;
    const auto drill = [&](const QString& english) {
        for (int i = 0; i < drills; ++i) {
            const wordhistory::UpdateResult result = wordhistory::recordDrillInFile(
                path, Direction::englishToJapanese, {Outcome{english, QStringLiteral("語"), true}},
                QDate(2027, 3, 10));
            if (result.outcome != wordhistory::FileUpdate::written)
                ++failures;
        }
    };
    std::thread first(drill, QStringLiteral("apple"));
    std::thread second(drill, QStringLiteral("pear"));
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
    const wordhistory::ReadResult read = wordhistory::readFile(path);
    for (const QString english : {QStringLiteral("apple"), QStringLiteral("pear")}) {
        const wordhistory::Record* r =
            read.history.find(english, QStringLiteral("語"), Direction::englishToJapanese);
        QVERIFY2(r, qPrintable(english));
        QCOMPARE(r->right, drills);
    }
    // The lock is gone with the drills.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"words.hst"});
}

QTEST_GUILESS_MAIN(tst_WordHistory)
#include "tst_WordHistory.moc"
