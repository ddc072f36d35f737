// The drill's window-free rules: comparing answers, reading word lists from bytes, the deal and
// the texts of the drill end.
#include "app/QuizRandom.h"
#include "app/QuizRules.h"
#include "text/SjisText.h"
#include "text/TextFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <map>

Q_DECLARE_METATYPE(TextEncoding)

namespace {

QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

} // namespace

class tst_QuizRules : public QObject
{
    Q_OBJECT

private slots:
    void upperCaseTouchesOnlyLowerAsciiBytes();
    void bytePosition_data();
    void bytePosition();
    void rightAnswer_data();
    void rightAnswer();

    void readWordPairs_data();
    void readWordPairs();
    void readWordPairsStopsAtCapacity_data();
    void readWordPairsStopsAtCapacity();

    void dealPlacesEveryPairOnce();
    void dealGivesEveryOrderAlike();

    void changeExtension_data();
    void changeExtension();
    void verdictBands_data();
    void verdictBands();
    void missCaptionByDirection();

private:
    QTemporaryDir dir;
    QString writeFixture(const QByteArray& bytes);
};

QString tst_QuizRules::writeFixture(const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

void tst_QuizRules::upperCaseTouchesOnlyLowerAsciiBytes()
{
    // ` and { sit just outside a..z; 83 61 is ヂ, 82 81 the full-width ａ.
    const QByteArray in("`az{AZ\x83\x61\x82\x81 ", 12);
    const QByteArray out("`AZ{AZ\x83\x41\x82\x81 ", 12);
    QCOMPARE(quiz::upperCase(in), out);
}

void tst_QuizRules::bytePosition_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("position");
    QTest::addRow("first byte") << QByteArray("a") << QByteArray("abc") << 1;
    QTest::addRow("inside") << QByteArray("bc") << QByteArray("abcbc") << 2;
    QTest::addRow("absent") << QByteArray("x") << QByteArray("abc") << 0;
    QTest::addRow("empty part") << QByteArray() << QByteArray("abc") << 0;
    QTest::addRow("empty whole") << QByteArray("a") << QByteArray() << 0;
    QTest::addRow("longer part") << QByteArray("abcd") << QByteArray("abc") << 0;
}

void tst_QuizRules::bytePosition()
{
    QFETCH(QByteArray, part);
    QFETCH(QByteArray, whole);
    QFETCH(int, position);
    QCOMPARE(quiz::bytePosition(part, whole), position);
}

void tst_QuizRules::rightAnswer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("right");

    QTest::addRow("1 apple") << 1 << sj("Apple") << sj("apple") << true;
    QTest::addRow("1 APPLE") << 1 << sj("Apple") << sj("APPLE") << true;
    QTest::addRow("1 aPPle") << 1 << sj("Apple") << sj("aPPle") << true;
    QTest::addRow("1 trailing space") << 1 << sj("Apple") << sj("apple ") << false;
    QTest::addRow("1 part of the word") << 1 << sj("Apple") << sj("Appl") << false;
    QTest::addRow("1 empty answer") << 1 << sj("Apple") << QByteArray() << false;
    QTest::addRow("1 both empty") << 1 << QByteArray() << QByteArray() << true;
    QTest::addRow("1 half-width for full-width") << 1 << sj("Ａｐｐｌｅ") << sj("Apple") << false;
    QTest::addRow("1 full-width case") << 1 << sj("Ａｐｐｌｅ") << sj("ａｐｐｌｅ") << false;
    QTest::addRow("1 ア in place of ヂ") << 1 << sj("チヂミ") << sj("チアミ") << true;

    QTest::addRow("0 whole") << 0 << sj("りんご") << sj("りんご") << true;
    QTest::addRow("0 front") << 0 << sj("りんご") << sj("りん") << true;
    QTest::addRow("0 back") << 0 << sj("りんご") << sj("ご") << true;
    QTest::addRow("0 longer") << 0 << sj("りんご") << sj("りんごジュース") << false;
    QTest::addRow("0 full-width space") << 0 << sj("りんご") << sj("りんご　") << false;
    QTest::addRow("0 empty answer") << 0 << sj("りんご") << QByteArray() << false;
    QTest::addRow("0 empty expected") << 0 << QByteArray() << sj("a") << false;
    QTest::addRow("0 both empty") << 0 << QByteArray() << QByteArray() << true;
    QTest::addRow("0 a inside ア") << 0 << sj("アイス") << sj("a") << true;
    QTest::addRow("0 A inside ア") << 0 << sj("アイス") << sj("A") << true;
    QTest::addRow("0 tシャツ") << 0 << sj("Tシャツ") << sj("tシャツ") << true;
    QTest::addRow("0 other word") << 0 << sj("りんご") << sj("なし") << false;

    // Words of a UTF-8 list, compared as UTF-8: only ASCII letters fold, and a piece must be
    // whole characters.
    const auto u8 = [](const char* utf8) { return QByteArray(utf8); };
    QTest::addRow("UTF-8 1 CAFé") << 1 << u8("café") << u8("CAFé") << true;
    QTest::addRow("UTF-8 1 É is not é") << 1 << u8("café") << u8("CAFÉ") << false;
    QTest::addRow("UTF-8 1 naïve") << 1 << u8("naïve") << u8("Naïve") << true;
    QTest::addRow("UTF-8 0 piece") << 0 << u8("日本語") << u8("本") << true;
    QTest::addRow("UTF-8 0 kanji outside code page 932") << 0 << u8("𠮷野家") << u8("𠮷") << true;
    QTest::addRow("UTF-8 0 a is not inside ア") << 0 << u8("アイス") << u8("a") << false;
}

void tst_QuizRules::rightAnswer()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, answer);
    QFETCH(bool, right);
    QCOMPARE(quiz::isRightAnswer(mode, answer, expected), right);
}

void tst_QuizRules::readWordPairs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // English and Japanese sides, pair after pair.
    QTest::addColumn<QByteArrayList>("sides");

    const QByteArray apple = sj("りんご");
    const QByteArray pear = sj("なし");
    const QByteArray longLine(1000, 'x');
    // A carriage return as the last byte of the reader's 64 KiB chunk, its line feed in the next.
    const QByteArray chunkLine(64 * 1024 - 1, 'y');

    QTest::addRow("empty") << QByteArray() << QByteArrayList{};
    QTest::addRow("0x1A first") << QByteArray("\x1A"
                                              "apple\r\n",
                                              8)
                                << QByteArrayList{};
    QTest::addRow("0x1A mid-line") << "apple\r\n" + apple +
                                          "\r\npe\x1A"
                                          "ar\r\n" +
                                          pear
                                   << QByteArrayList{"apple", apple, "pe", ""};
    QTest::addRow("CR LF") << "apple\r\n" + apple + "\r\npear\r\n" + pear + "\r\n"
                           << QByteArrayList{"apple", apple, "pear", pear};
    QTest::addRow("lone CR") << "apple\r" + apple + "\rpear\r" + pear + "\r"
                             << QByteArrayList{"apple", apple, "pear", pear};
    // Lists written on Linux: no longer one single question of the whole text.
    QTest::addRow("lone LF") << "apple\n" + apple + "\npear\n"
                             << QByteArrayList{"apple", apple, "pear", ""};
    QTest::addRow("mixed line ends")
        << "apple\r\n" + apple + "\npear\r" + pear << QByteArrayList{"apple", apple, "pear", pear};
    const QByteArray utf8Apple("\xE3\x82\x8A\xE3\x82\x93\xE3\x81\x94");
    QTest::addRow("UTF-8, LF") << "apple\n" + utf8Apple +
                                      "\ncaf\xC3\xA9\n\xE3\x82\xAB\xE3\x83\x95\xE3\x82\xA7\n"
                               << QByteArrayList{"apple", utf8Apple, "caf\xC3\xA9",
                                                 "\xE3\x82\xAB\xE3\x83\x95\xE3\x82\xA7"};
    QTest::addRow("no final line end") << "apple\r\n" + apple << QByteArrayList{"apple", apple};
    QTest::addRow("odd line count") << "apple\r\n" + apple + "\r\npear\r\n"
                                    << QByteArrayList{"apple", apple, "pear", ""};
    // A pair of two blank lines asks nothing: it is no pair.
    QTest::addRow("one trailing blank line") << "apple\r\n" + apple + "\r\n\r\n"
                                             << QByteArrayList{"apple", apple};
    QTest::addRow("three trailing blank lines") << "apple\r\n" + apple + "\r\n\r\n\r\n\r\n"
                                                << QByteArrayList{"apple", apple};
    QTest::addRow("blank pair between pairs") << "apple\r\n" + apple + "\r\n\r\n\r\npear\r\n" + pear
                                              << QByteArrayList{"apple", apple, "pear", pear};
    QTest::addRow("empty English side") << "\r\n" + apple + "\r\n" << QByteArrayList{"", apple};
    QTest::addRow("spaces kept") << " apple \r\n" + apple + sj("　") + "\r\n"
                                 << QByteArrayList{" apple ", apple + sj("　")};
    QTest::addRow("1000-byte line") << longLine + "\r\n" + apple << QByteArrayList{longLine, apple};
    QTest::addRow("CR LF across a chunk edge")
        << chunkLine + "\r\n" + apple << QByteArrayList{chunkLine, apple};
    // The mark says the list is UTF-8; it is no part of the first word.
    QTest::addRow("byte-order mark") << "\xEF\xBB\xBF"
                                        "apple\r\n" +
                                            utf8Apple
                                     << QByteArrayList{"apple", utf8Apple};
}

void tst_QuizRules::readWordPairs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, sides);

    TextFile file;
    file.assign(writeFixture(bytes));
    quiz::openWordList(file);
    QByteArray lineBuffer;
    WordArray english;
    WordArray japanese;
    const quiz::ReadResult read = quiz::readWordPairs(file, lineBuffer, english, japanese);
    file.close();

    QCOMPARE(read.wordCount, int(sides.size() / 2));
    QVERIFY(!read.cut);
    QByteArrayList got;
    for (int k = 1; k <= read.wordCount; ++k)
        got << english[k] << japanese[k];
    QCOMPARE(got, sides);
}

void tst_QuizRules::readWordPairsStopsAtCapacity_data()
{
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("cut");
    QTest::addRow("100 pairs") << 100 << QByteArray() << false;
    QTest::addRow("101 pairs") << 101 << QByteArray() << true;
    QTest::addRow("150 pairs") << 150 << QByteArray() << true;
    // A blank line is a pair like any other, so it is the 101st.
    QTest::addRow("100 pairs and blank lines") << 100 << QByteArray("\r\n\r\n\r\n") << false;
    QTest::addRow("100 pairs, blank lines, one more pair")
        << 100 << QByteArray("\r\n\r\nlast\r\n") << true;
}

void tst_QuizRules::readWordPairsStopsAtCapacity()
{
    QFETCH(int, pairs);
    QFETCH(QByteArray, after);
    QFETCH(bool, cut);

    QByteArray bytes;
    for (int k = 1; k <= pairs; ++k)
        bytes +=
            "word" + QByteArray::number(k) + "\r\n" + sj("単語") + QByteArray::number(k) + "\r\n";
    TextFile file;
    file.assign(writeFixture(bytes + after));
    file.reset();
    QByteArray lineBuffer;
    WordArray english;
    WordArray japanese;
    // The arrays throw on index 101, so storing beyond them would fail here.
    const quiz::ReadResult read = quiz::readWordPairs(file, lineBuffer, english, japanese);
    file.close();

    QCOMPARE(read.wordCount, 100);
    QCOMPARE(read.cut, cut);
    QCOMPARE(english[100], QByteArray("word100"));
    QCOMPARE(japanese[100], sj("単語") + "100");
}

void tst_QuizRules::dealPlacesEveryPairOnce()
{
    WordArray english;
    WordArray japanese;
    WordArray deckEnglish;
    WordArray deckJapanese;
    FlagArray dealt;
    // 99 pairs, the last one twice: a repeated pair gives two deck entries. Entry 100 of the deck
    // stands beyond the list and must keep what an earlier deal left.
    const int count = 99;
    for (int k = 1; k <= count; ++k) {
        const int word = k == count ? count - 1 : k;
        english[k] = "e" + QByteArray::number(word);
        japanese[k] = "j" + QByteArray::number(word);
    }
    deckEnglish[100] = "left over";
    QuizRandom random(12345);
    quiz::deal(count, english, japanese, dealt, deckEnglish, deckJapanese, random);

    QByteArrayList listed;
    QByteArrayList placed;
    for (int k = 1; k <= count; ++k) {
        listed << english[k];
        placed << deckEnglish[k];
        QCOMPARE(deckJapanese[k], "j" + deckEnglish[k].mid(1));
        QCOMPARE(dealt[k], std::uint8_t(1));
    }
    QVERIFY(placed != listed);
    std::sort(listed.begin(), listed.end());
    std::sort(placed.begin(), placed.end());
    QCOMPARE(placed, listed);
    QCOMPARE(deckEnglish[100], QByteArray("left over"));
}

void tst_QuizRules::dealGivesEveryOrderAlike()
{
    WordArray english;
    WordArray japanese;
    english[1] = "a";
    english[2] = "b";
    english[3] = "c";
    std::map<QByteArray, int> orders;
    // Seeds as the drill takes them: milliseconds of the day, here a run of consecutive ones.
    const int deals = 6000;
    for (std::uint32_t seed = 0; seed < deals; ++seed) {
        WordArray deckEnglish;
        WordArray deckJapanese;
        FlagArray dealt;
        QuizRandom random(seed + 43'200'000);
        quiz::deal(3, english, japanese, dealt, deckEnglish, deckJapanese, random);
        ++orders[deckEnglish[1] + deckEnglish[2] + deckEnglish[3]];
    }
    QCOMPARE(orders.size(), std::size_t(6));
    double chiSquare = 0;
    const double expected = deals / 6.0;
    for (const auto& [order, seen] : orders) {
        chiSquare += (seen - expected) * (seen - expected) / expected;
        qInfo("%s %d", order.constData(), seen);
    }
    // 20.5 is the 0.1 % point of the chi-square distribution with 5 degrees of freedom.
    QVERIFY2(chiSquare < 20.5, qPrintable(QString::number(chiSquare)));
}

void tst_QuizRules::changeExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("changed");
    QTest::addRow("extension") << "/data/words.txt"
                               << "/data/words.scr";
    QTest::addRow("dotted folder") << "/my.dir/words"
                                   << "/my.dir/words.scr";
    QTest::addRow("two dots") << "/data/words.list.txt"
                              << "/data/words.list.scr";
    QTest::addRow("Japanese name") << "/データ/単語.txt"
                                   << "/データ/単語.scr";
}

void tst_QuizRules::changeExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, changed);
    QCOMPARE(quiz::changeExtension(path, QStringLiteral(".scr")), changed);
}

void tst_QuizRules::verdictBands_data()
{
    QTest::addColumn<int>("misses");
    QTest::addColumn<QString>("text");
    const QString perfect = QStringLiteral("全問正解です。やったね！新しい問題へGo! ");
    const QString few = QStringLiteral("ミスはほんの少し、ゴールはすぐそこですよ");
    const QString some = QStringLiteral("あと一歩ですね。もう少しがんばりましょう");
    const QString many = QStringLiteral("ミスが多いのでもう少し練習しましょう ");
    QTest::addRow("0") << 0 << perfect;
    QTest::addRow("1") << 1 << few;
    QTest::addRow("3") << 3 << few;
    QTest::addRow("4") << 4 << some;
    QTest::addRow("9") << 9 << some;
    QTest::addRow("10") << 10 << many;
    QTest::addRow("40") << 40 << many;
    QTest::addRow("41") << 41 << QString();
    QTest::addRow("500") << 500 << QString();
}

void tst_QuizRules::verdictBands()
{
    QFETCH(int, misses);
    QFETCH(QString, text);
    QCOMPARE(quiz::verdict(misses), text);
}

void tst_QuizRules::missCaptionByDirection()
{
    QCOMPARE(quiz::missCaption(1, 3), QStringLiteral("(ミスタイプ数 = 3)"));
    QCOMPARE(quiz::missCaption(0, 0), QStringLiteral("(ちょっと怪しい = 0)"));
}

QTEST_GUILESS_MAIN(tst_QuizRules)
#include "tst_QuizRules.moc"
