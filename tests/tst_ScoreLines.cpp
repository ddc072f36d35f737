// Score lines as the drill writes them, and read back for the chart: which lines are drill
// results and what they say, in either encoding and with any line end, and the chart's points,
// axis and summary worked out from them.
#include "editor/ScorePicture.h"
#include "record/ScoreLines.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "text/WriteFormat.h"

#include <QTemporaryDir>
#include <QtTest>

using scorelines::Direction;

// Declared so that QTest::addColumn and QFETCH can carry these types as test data.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(TextFormat)

namespace {

// Shift-JIS bytes of a UTF-8 source literal, to build files as the drill writes them in Shift-JIS.
QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

// The date formats a score line is read in depend on the locale: the American one reads the month
// first, as in 12/17/26.
const QLocale japanese(QLocale::Japanese, QLocale::Japan);
const QLocale american(QLocale::English, QLocale::UnitedStates);

// Lines of a score file in the order given, each ended as the writer of that file ended it.
QByteArray lines(const QList<QByteArray>& each, const QByteArray& end)
{
    // Every line gets the end, the last one included; rows that need a last line without one chop
    // it off.
    QByteArray bytes;
    for (const QByteArray& line : each)
        bytes += line + end;
    return bytes;
}

} // namespace

// Checks the score-line writer and reader and the chart data built from what is read; every
// fixture goes to the same words.scr in one temporary folder.
class tst_ScoreLines : public QObject
{
    Q_OBJECT

private slots:
    void formatLine_data();
    void formatLine();
    void scoreFileFormat_data();
    void scoreFileFormat();
    void parseLine_data();
    void parseLine();
    void readsWhatTheDrillWrites_data();
    void readsWhatTheDrillWrites();
    void readScoreFile_data();
    void readScoreFile();
    void readFailureGivesTextNotBox_data();
    void readFailureGivesTextNotBox();

    void axis_data();
    void axis();
    void sameDayDrillsStandApartInFileOrder();
    void summary_data();
    void summary();

private:
    QString writeFixture(const QByteArray& bytes);
    // One folder for the whole test object; each writeFixture call overwrites its words.scr.
    QTemporaryDir dir;
};

QString tst_ScoreLines::writeFixture(const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("words.scr"));
    QFile file(path);
    // Truncate drops any longer earlier fixture, and a short write stops the whole run rather than
    // testing a partial file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

void tst_ScoreLines::formatLine_data()
{
    // In these rows modes 0, 1 and 2 select the 英和, 和英 and 聞取 tags. A line is the date, the tag,
    // then " = misses/questions", followed by two spaces and ◎ only when misses is 0. The counts
    // are written as given, even 101 misses for one question.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<TextEncoding>("encoding");

    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const auto sjisE = TextEncoding::shiftJis;
    // 英和 is 89 70 98 61, 和英 98 61 89 70, ◎ 81 9D.
    QTest::addRow("英和 with misses")
        << japan << 0 << 3 << 20 << QByteArray("1999/10/15\x89\x70\x98\x61 = 3/20") << sjisE;
    QTest::addRow("和英 perfect") << japan << 1 << 0 << 20
                                  << QByteArray("1999/10/15\x98\x61\x89\x70 = 0/20  \x81\x9D")
                                  << sjisE;
    QTest::addRow("many misses") << japan << 1 << 101 << 1
                                 << QByteArray("1999/10/15\x98\x61\x89\x70 = 101/1") << sjisE;
    // The American short date writes 1999-10-15 as 10/15/99.
    QTest::addRow("US short date") << QLocale(QLocale::English, QLocale::UnitedStates) << 0 << 1
                                   << 2 << QByteArray("10/15/99\x89\x70\x98\x61 = 1/2") << sjisE;
    // Arabic-Indic digits have no place in code page 932.
    QTest::addRow("date outside code page 932")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << 0 << 1 << 2
        << QByteArray("1999-10-15\x89\x70\x98\x61 = 1/2") << sjisE;
    // The UTF-8 rows use the source's own UTF-8 text, while the Shift-JIS rows spell out the
    // bytes.
    QTest::addRow("UTF-8 和英 perfect")
        << japan << 1 << 0 << 20 << QByteArray("1999/10/15和英 = 0/20  ◎") << TextEncoding::utf8;
    // 聞取, the drill by ear, is 95 B7 8E E6: as long as the other tags.
    QTest::addRow("聞取 with misses")
        << japan << 2 << 4 << 10 << QByteArray("1999/10/15\x95\xB7\x8E\xE6 = 4/10") << sjisE;
    QTest::addRow("UTF-8 聞取 perfect")
        << japan << 2 << 0 << 3 << QByteArray("1999/10/15聞取 = 0/3  ◎") << TextEncoding::utf8;
    QTest::addRow("UTF-8 英和 with misses")
        << japan << 0 << 41 << 1 << QByteArray("1999/10/15英和 = 41/1") << TextEncoding::utf8;
}

void tst_ScoreLines::formatLine()
{
    QFETCH(QLocale, locale);
    QFETCH(int, mode);
    QFETCH(int, misses);
    QFETCH(int, questions);
    QFETCH(QByteArray, line);
    QFETCH(TextEncoding, encoding);
    // Every row formats the same date, 1999-10-15, in its own locale.
    QCOMPARE(scorelines::formatLine(locale, QDate(1999, 10, 15), mode, misses, questions, encoding),
             line);
}

void tst_ScoreLines::scoreFileFormat_data()
{
    QTest::addColumn<TextFormat>("wordList");
    // A null array means there is no score file yet. QByteArray("") is empty but not null, so the
    // empty-file row still passes a detected format to writtenFormat.
    QTest::addColumn<QByteArray>("existing"); // null: there is no score file yet
    QTest::addColumn<TextFormat>("written");
    const TextFormat sjisCrLf{TextEncoding::shiftJis, false, LineEnd::carriageReturn};
    const TextFormat utf8Lf{TextEncoding::utf8, false, LineEnd::lineFeed};
    const TextFormat utf8CrLf{TextEncoding::utf8, false, LineEnd::carriageReturn};
    const TextFormat sjisLf{TextEncoding::shiftJis, false, LineEnd::lineFeed};
    // A new file follows the list's encoding and line end, while an existing file keeps its own
    // encoding and line end whatever the list uses.
    QTest::addRow("new, Shift-JIS list") << sjisCrLf << QByteArray() << sjisCrLf;
    // The list's second field is not carried into a new UTF-8 score file; among these rows only
    // the UTF-16 ones are written with it set.
    QTest::addRow("new, UTF-8 list with a mark")
        << TextFormat{TextEncoding::utf8, true, LineEnd::lineFeed} << QByteArray() << utf8Lf;
    QTest::addRow("Shift-JIS file, UTF-8 list")
        << utf8Lf << QByteArray("1999/10/15\x89\x70\x98\x61 = 3/20\r\n") << sjisCrLf;
    QTest::addRow("UTF-8 file, Shift-JIS list")
        << sjisCrLf << QByteArray("1999/10/15英和 = 3/20\n") << utf8Lf;
    QTest::addRow("UTF-8 file with a mark, CR LF") << sjisLf
                                                   << QByteArray("\xEF\xBB\xBF"
                                                                 "1999/10/15英和 = 3/20\r\n")
                                                   << utf8CrLf;
    // Neither ASCII nor a file without a line end tells anything: the list decides.
    QTest::addRow("empty file") << utf8Lf << QByteArray("") << utf8Lf;
    // ASCII tells no encoding but does tell the line end, so the result is the list's UTF-8 with
    // the file's CR LF.
    QTest::addRow("ASCII file with CR LF") << utf8Lf << QByteArray("note\r\n") << utf8CrLf;
    // UTF-16 is told only by its mark: a new file gets one, an existing one keeps its own form.
    const TextFormat utf16CrLf{TextEncoding::utf16le, true, LineEnd::carriageReturn};
    QTest::addRow("new, UTF-16 list") << utf16CrLf << QByteArray() << utf16CrLf;
    QTest::addRow("UTF-16 BE file, Shift-JIS list")
        << sjisCrLf << QByteArray("\xFE\xFF\0a\0\n", 6)
        << TextFormat{TextEncoding::utf16be, false, LineEnd::lineFeed};
    // UTF-16 lines added to an ASCII file would make it text in no encoding at all.
    QTest::addRow("ASCII file, UTF-16 list") << utf16CrLf << QByteArray("note\r\n") << utf8CrLf;
    // Short EUC-JP text reads as Shift-JIS too: an EUC-JP list's score file is UTF-8.
    QTest::addRow("new, EUC-JP list")
        << TextFormat{TextEncoding::eucJp, false, LineEnd::lineFeed} << QByteArray() << utf8Lf;
    // A file of lone CRs has always been added to with CR LF, which every reader of it takes.
    QTest::addRow("ASCII file with lone CRs") << sjisCrLf << QByteArray("note\rnote\r") << sjisCrLf;
    QTest::addRow("new, list of lone CRs")
        << TextFormat{TextEncoding::shiftJis, false, LineEnd::loneCarriageReturn} << QByteArray()
        << sjisCrLf;
}

void tst_ScoreLines::scoreFileFormat()
{
    QFETCH(TextFormat, wordList);
    QFETCH(QByteArray, existing);
    QFETCH(TextFormat, written);
    const DetectedFormat found = detectFormat(existing);
    // found is worked out for every row but passed only when a file exists.
    QCOMPARE(writtenFormat(WrittenFile::scoreLine, wordList, existing.isNull() ? nullptr : &found),
             written);
}

void tst_ScoreLines::parseLine_data()
{
    // Score rows carry what the parsed line must hold; junk rows only need isScore false, and
    // their other columns are filler.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("isScore");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("perfect");
    QTest::addColumn<QDate>("date");

    const auto e2j = Direction::englishToJapanese;
    const auto j2e = Direction::japaneseToEnglish;
    const QDate day(2026, 12, 17);
    QTest::addRow("yyyy/MM/dd 英和")
        << "2026/12/17英和 = 3/20" << japanese << true << e2j << 3 << 20 << false << day;
    QTest::addRow("和英 perfect") << "2026/12/17和英 = 0/20  ◎" << japanese << true << j2e << 0
                                  << 20 << true << day;
    QTest::addRow("聞取 with misses") << "2026/12/17聞取 = 4/10" << japanese << true
                                      << Direction::listening << 4 << 10 << false << day;
    // Two-digit years read as 1999 for 99 and as 2005 for 05.
    QTest::addRow("yy/MM/dd of 1999") << "99/10/15英和 = 3/20" << japanese << true << e2j << 3 << 20
                                      << false << QDate(1999, 10, 15);
    QTest::addRow("yy/MM/dd of 2005")
        << "05/01/09和英 = 1/5" << japanese << true << j2e << 1 << 5 << false << QDate(2005, 1, 9);
    QTest::addRow("yyyy-MM-dd") << "2026-12-17英和 = 2/8" << japanese << true << e2j << 2 << 8
                                << false << day;
    QTest::addRow("no leading zeros")
        << "2026/1/5英和 = 2/8" << japanese << true << e2j << 2 << 8 << false << QDate(2026, 1, 5);
    QTest::addRow("locale's M/d/yy")
        << "12/17/26英和 = 2/8" << american << true << e2j << 2 << 8 << false << day;
    // More misses than questions still makes a score; its share is 100 × 1 / 42.
    QTest::addRow("more misses than questions")
        << "2026/12/17英和 = 41/1" << japanese << true << e2j << 41 << 1 << false << day;
    // A blank after ◎ is allowed, but any text after the counts is not, as the junk rows below
    // show.
    QTest::addRow("trailing blank")
        << "2026/12/17和英 = 0/3  ◎ " << japanese << true << j2e << 0 << 3 << true << day;
    // A line whose date cannot be read is still a score; only its date stays empty, just as when
    // there is no date at all.
    QTest::addRow("unreadable date")
        << "火曜日英和 = 3/20" << japanese << true << e2j << 3 << 20 << false << QDate();
    QTest::addRow("impossible date")
        << "2026/13/45英和 = 3/20" << japanese << true << e2j << 3 << 20 << false << QDate();
    QTest::addRow("no date") << "英和 = 3/20" << japanese << true << e2j << 3 << 20 << false
                             << QDate();

    // The direction, counts, flag and date are never fetched for these rows, because parseLine
    // returns before the second set of QFETCH.
    const auto junk = [e2j](const char* name, const char* line) {
        QTest::addRow("%s", name) << QString::fromUtf8(line) << japanese << false << e2j << 0 << 0
                                  << false << QDate();
    };
    junk("empty line", "");
    junk("blank line", "   ");
    junk("free text", "今日はよくできた");
    junk("text after the counts", "2026/12/17英和 = 3/20 よし");
    junk("no questions", "2026/12/17英和 = 3/");
    junk("no misses", "2026/12/17英和 = /20");
    // 0/0 is junk, so a drill with no questions and no misses never reaches share(), where the sum
    // would be zero.
    junk("a drill of no questions", "2026/12/17英和 = 0/0  ◎");
    junk("tag without its spaces", "2026/12/17英和=3/20");
    junk("ten-digit count", "2026/12/17英和 = 1234567890/20");
    junk("full-width digits", "2026/12/17英和 = ３/２０");
}

void tst_ScoreLines::parseLine()
{
    QFETCH(QString, line);
    QFETCH(QLocale, locale);
    QFETCH(bool, isScore);
    const auto score = scorelines::parseLine(line, locale);
    QCOMPARE(score.has_value(), isScore);
    if (!score)
        return;
    QFETCH(Direction, direction);
    QFETCH(int, misses);
    QFETCH(int, questions);
    QFETCH(bool, perfect);
    QFETCH(QDate, date);
    // The parsed score keeps the line's text exactly as given, trailing blank included.
    QCOMPARE(score->text, line);
    QCOMPARE(score->direction, direction);
    QCOMPARE(score->misses, qint64(misses));
    QCOMPARE(score->questions, qint64(questions));
    QCOMPARE(score->perfect, perfect);
    QCOMPARE(score->date.value_or(QDate()), date);
    // The share is right attempts over all attempts as a percentage: 3 misses of 20 give 100 × 20
    // / 23.
    QCOMPARE(score->share(), 100.0 * questions / (questions + misses));
}

void tst_ScoreLines::readsWhatTheDrillWrites_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<TextEncoding>("encoding");
    // Three locales times two encodings give six rows, each named after its locale and encoding.
    for (const QLocale& locale : {japanese, american, QLocale::c()})
        for (TextEncoding encoding : {TextEncoding::shiftJis, TextEncoding::utf8})
            QTest::addRow("%s %s", qPrintable(locale.name()),
                          encoding == TextEncoding::utf8 ? "UTF-8" : "Shift-JIS")
                << locale << encoding;
}

// Whatever locale the drill wrote its date in, the same locale reads it back.
void tst_ScoreLines::readsWhatTheDrillWrites()
{
    QFETCH(QLocale, locale);
    QFETCH(TextEncoding, encoding);
    const QDate date(2026, 12, 17);
    // A mode-0 line of 4 misses in 25 and a perfect mode-1 line a day later, each ended with CR
    // LF. readScoreFile gets only the path and the locale, so it must find the encoding itself.
    const QString path =
        writeFixture(scorelines::formatLine(locale, date, 0, 4, 25, encoding) + "\r\n" +
                     scorelines::formatLine(locale, date.addDays(1), 1, 0, 25, encoding) + "\r\n");
    const auto history = scorelines::readScoreFile(path, locale);
    QCOMPARE(history.otherLines, 0);
    QCOMPARE(history.scores.size(), std::size_t(2));
    const auto& first = history.scores[0];
    const auto& second = history.scores[1];
    QCOMPARE(first.direction, Direction::englishToJapanese);
    QCOMPARE(first.misses, qint64(4));
    QCOMPARE(first.questions, qint64(25));
    QVERIFY(!first.perfect);
    QCOMPARE(first.date.value_or(QDate()), date);
    QCOMPARE(second.direction, Direction::japaneseToEnglish);
    QVERIFY(second.perfect);
    QCOMPARE(second.date.value_or(QDate()), date.addDays(1));
}

void tst_ScoreLines::readScoreFile_data()
{
    // Each row's bytes must give both score lines in order, the stated count of other lines, and
    // no failure.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<int>("otherLines");

    const QList<QByteArray> sjisLines{sj("2026/12/15英和 = 3/20"), sj("2026/12/16和英 = 0/20  ◎")};
    const QList<QByteArray> utf8Lines{"2026/12/15英和 = 3/20", "2026/12/16和英 = 0/20  ◎"};
    const QStringList both{QStringLiteral("2026/12/15英和 = 3/20"),
                           QStringLiteral("2026/12/16和英 = 0/20  ◎")};
    QTest::addRow("Shift-JIS CR LF") << lines(sjisLines, "\r\n") << both << 0;
    QTest::addRow("Shift-JIS CR") << lines(sjisLines, "\r") << both << 0;
    QTest::addRow("Shift-JIS LF") << lines(sjisLines, "\n") << both << 0;
    QTest::addRow("UTF-8 LF") << lines(utf8Lines, "\n") << both << 0;
    QTest::addRow("UTF-8 CR LF") << lines(utf8Lines, "\r\n") << both << 0;
    QTest::addRow("UTF-8 with mark") << "\xEF\xBB\xBF" + lines(utf8Lines, "\n") << both << 0;
    // chopped(2) drops the final CR LF.
    QTest::addRow("last line without end") << lines(sjisLines, "\r\n").chopped(2) << both << 0;
    QTest::addRow("line ends mixed") << sjisLines[0] + "\r\n" + sjisLines[1] + "\n" << both << 0;
    QTest::addRow("empty file") << QByteArray() << QStringList() << 0;
    // Empty lines count as other lines: the two notes and the two empty lines make 4.
    QTest::addRow("junk and empty lines")
        << lines({sj("メモ: 毎日やる"), "", sjisLines[0], "", sj("がんばれ"), sjisLines[1]}, "\r\n")
        << both << 4;
    QTest::addRow("only junk") << lines({sj("成績"), "---"}, "\r\n") << QStringList() << 2;
    // The score view shows what stands after an old end-of-file byte; so does the chart.
    QTest::addRow("past an old end-of-file byte")
        << sjisLines[0] + "\r\n\x1A\r\n" + sjisLines[1] + "\r\n"
        << both << 1;
    // The UTF-16 rows are recognised by their byte-order mark, which is prepended by hand to the
    // codec's bytes.
    QTest::addRow("UTF-16 LE, CR LF")
        << "\xFF\xFE" + *textcodec::fromUnicode(both.join(QStringLiteral("\r\n")) + "\r\n",
                                                TextEncoding::utf16le)
        << both << 0;
    QTest::addRow("UTF-16 BE, LF, no final end")
        << "\xFE\xFF" + *textcodec::fromUnicode(both.join(QLatin1Char('\n')), TextEncoding::utf16be)
        << both << 0;
    // Bytes valid in neither encoding spoil only their own line, which counts as one other line;
    // both scores around it are still read and no failure is set.
    QTest::addRow("bytes of neither encoding")
        << sjisLines[0] + "\r\n\xFF\xFE\x80\x81\r\n" + sjisLines[1] + "\r\n"
        << both << 1;
}

void tst_ScoreLines::readScoreFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, scores);
    QFETCH(int, otherLines);
    // Every row is read with the Japanese locale.
    const auto history = scorelines::readScoreFile(writeFixture(bytes), japanese);
    QStringList read;
    for (const auto& score : history.scores)
        read << score.text;
    QCOMPARE(read, scores);
    QCOMPARE(history.otherLines, otherLines);
    QCOMPARE(history.failure, QString());
}

void tst_ScoreLines::readFailureGivesTextNotBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failure");
    QTest::addRow("missing file") << "missing.scr" << QStringLiteral("ファイルが見つかりません");
    // This row depends on the folder.scr made below; opening a folder as a file fails with a
    // different text from that of a missing file.
    QTest::addRow("a folder of that name")
        << "folder.scr" << QStringLiteral("ファイルへのアクセスが拒否されました");
}

void tst_ScoreLines::readFailureGivesTextNotBox()
{
    QFETCH(QString, name);
    QFETCH(QString, failure);
    // Made for every row; mkpath also succeeds when the folder is already there.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.scr")));
    const auto history = scorelines::readScoreFile(dir.filePath(name), japanese);
    QVERIFY(history.scores.empty());
    QCOMPARE(history.failure, failure);
    // A failed read still gives a picture whose empty text says the file cannot be read, and a
    // summary that adds the failure text after that.
    const ScorePicture picture = scorepicture::picture(history);
    QCOMPARE(picture.emptyText, QStringLiteral("ファイルを読めません"));
    QCOMPARE(scorepicture::summaryLine(history),
             QStringLiteral("ファイルを読めません　読み込みエラー: ") + failure);
}

void tst_ScoreLines::axis_data()
{
    // Rows of score lines, written as UTF-8 with LF ends. The axis title is 日付 when every line has
    // a date, and 回目, counting drills, otherwise. In the two-month row the labels step 15 days,
    // from January 1 to the 16th, the 31st and February 15, and March 1 comes only 14 days later
    // because the last day is always named.
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");

    QTest::addRow("dates of three days")
        << QStringList{"2026/12/15英和 = 3/20", "2026/12/16和英 = 1/20", "2026/12/17英和 = 0/20  ◎"}
        << "日付" << QStringList{"2026/12/15", "2026/12/16", "2026/12/17"};
    // Two-digit, dashed and slashed years mix freely, and the labels are always shown as
    // yyyy/MM/dd.
    QTest::addRow("formats mixed")
        << QStringList{"99/12/31英和 = 3/20", "2000-01-01英和 = 1/20", "2000/01/02和英 = 1/20"}
        << "日付" << QStringList{"1999/12/31", "2000/01/01", "2000/01/02"};
    // A single day still gets its label.
    QTest::addRow("one day") << QStringList{"2026/12/17英和 = 3/20", "2026/12/17英和 = 0/20  ◎"}
                             << "日付" << QStringList{"2026/12/17"};
    // 60 days: labels 15 days apart, the last day always named.
    QTest::addRow("two months") << QStringList{"2026/01/01英和 = 3/20", "2026/03/01英和 = 1/20"}
                                << "日付"
                                << QStringList{"2026/01/01", "2026/01/16", "2026/01/31",
                                               "2026/02/15", "2026/03/01"};
    // One unreadable date is enough to number the drills instead of dating them.
    QTest::addRow("one date unreadable")
        << QStringList{"2026/12/15英和 = 3/20", "火曜日和英 = 1/20", "2026/12/17英和 = 0/20  ◎"}
        << "回目" << QStringList{"1", "2", "3"};
    // A clock set wrong for a day, or two files joined: each drill stands at its own date.
    QTest::addRow("a date going back")
        << QStringList{"2026/12/15英和 = 3/20", "2026/12/14和英 = 1/20", "2026/12/16英和 = 1/20"}
        << "日付" << QStringList{"2026/12/14", "2026/12/15", "2026/12/16"};
    // Twenty-three lines whose text before the tag is no date, so the drills are numbered; the
    // labels are 1 and then every fifth drill up to 20.
    QStringList many;
    for (int i = 0; i < 23; ++i)
        many << QStringLiteral("第%1回英和 = 1/10").arg(i + 1);
    QTest::addRow("23 drills") << many << "回目" << QStringList{"1", "5", "10", "15", "20"};
}

void tst_ScoreLines::axis()
{
    QFETCH(QStringList, file);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    // There is no line end after the last score line.
    const auto history =
        scorelines::readScoreFile(writeFixture(file.join('\n').toUtf8()), japanese);
    // Every given line must read as a score, the undated ones included.
    QCOMPARE(history.scores.size(), std::size_t(file.size()));
    const ScorePicture picture = scorepicture::picture(history);
    QCOMPARE(picture.axisTitle, title);
    QStringList shown;
    // Labels must rise strictly and lie strictly between xFirst and xLast, so none sits on either
    // end of the axis.
    double previous = picture.xFirst;
    for (const AxisLabel& label : picture.xLabels) {
        shown << label.text;
        QVERIFY2(label.x > previous && label.x < picture.xLast, qPrintable(label.text));
        previous = label.x;
    }
    QCOMPARE(shown, labels);
    // Every point lies within the axis.
    for (const PlotSeries& series : picture.series)
        for (const PlotPoint& point : series.points)
            QVERIFY(point.x > picture.xFirst && point.x < picture.xLast);
}

void tst_ScoreLines::sameDayDrillsStandApartInFileOrder()
{
    // Three drills on the 17th and one on the 18th, placed in file order whatever their direction.
    const QString path = writeFixture(
        "2026/12/17英和 = 3/20\n2026/12/17和英 = 1/20\n2026/12/17英和 = 0/20  ◎\n2026/12/18英和 = "
        "2/20\n");
    const ScorePicture picture = scorepicture::picture(scorelines::readScoreFile(path, japanese));
    const double start = double(QDate(2026, 12, 17).startOfDay().toMSecsSinceEpoch());
    const double day = 24 * 3600 * 1000.0;
    const auto& e2j = picture.series[0].points;
    const auto& j2e = picture.series[1].points;
    QCOMPARE(e2j.size(), 3);
    QCOMPARE(j2e.size(), 1);
    // Three drills on the 17th at a quarter, half and three quarters of the day.
    QCOMPARE(e2j[0].x, start + day / 4);
    QCOMPARE(j2e[0].x, start + day / 2);
    QCOMPARE(e2j[1].x, start + day * 3 / 4);
    // The 18th's single drill sits in the middle of its day, one and a half days after the start.
    QCOMPARE(e2j[2].x, start + day * 3 / 2);
    // The axis runs from midnight of the first day to midnight after the last.
    QCOMPARE(picture.xFirst, start);
    QCOMPARE(picture.xLast, start + 2 * day);
}

void tst_ScoreLines::summary_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("summary");
    // Shares worked out: 和英 1/200 is 200 / 201, 99.5%, shown as 99%; 5/20 is 20 / 25, 80%. A file
    // with no 英和 line still reports 英和 0 回.
    QTest::addRow("both directions, junk")
        << "2026/12/15英和 = 3/20\nメモ\n2026/12/15和英 = 0/10  ◎\n\n2026/12/16英和 = 41/1\n"
           "2026/12/17英和 = 0/20  ◎\n"
        << "英和 3 回（◎ 1 回）最初 87% → 最後 100%　和英 1 回（◎ 1 回）最初 100% → 最後 100%"
           "　成績以外の行 2 行";
    QTest::addRow("one direction") << "2026/12/15和英 = 1/200\n2026/12/16和英 = 5/20\n"
                                   << "英和 0 回　和英 2 回（◎ 0 回）最初 99% → 最後 80%";
    QTest::addRow("no score line") << "今日から始める\n\n"
                                   << "成績の行がありません　成績以外の行 2 行";
    // An empty file has no line at all, so the count of other lines is left out.
    QTest::addRow("empty file") << ""
                                << "成績の行がありません";
}

void tst_ScoreLines::summary()
{
    QFETCH(QString, file);
    QFETCH(QString, summary);
    const auto history = scorelines::readScoreFile(writeFixture(file.toUtf8()), japanese);
    QCOMPARE(scorepicture::summaryLine(history), summary);
    const ScorePicture picture = scorepicture::picture(history);
    // The empty-chart text is set exactly when there is no score.
    QCOMPARE(picture.emptyText.isEmpty(), !history.scores.empty());
}

QTEST_GUILESS_MAIN(tst_ScoreLines)
#include "tst_ScoreLines.moc"
