// The drill's window-free rules: comparing answers, reading word lists from bytes, the deal and
// the texts of the drill end.
#include "app/AnswerHint.h"
#include "app/QuizRandom.h"
#include "app/QuizRules.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "wordlists/TwoLineReader.h"

#include <QtTest>
#include <map>

// Lets TextEncoding serve as a QTest data column.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

// Gives the Shift-JIS bytes of a literal, the form most rows compare in.
QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

} // namespace

// Tests the drill's rules as plain functions, through data rows wherever a rule has several cases.
class tst_QuizRules : public QObject
{
    Q_OBJECT

private slots:
    void upperCaseTouchesOnlySingleByteLetters();
    void bytePosition_data();
    void bytePosition();
    void rightAnswer_data();
    void rightAnswer();
    void missHint_data();
    void missHint();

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
    void reviewVerdictByShareOfMisses_data();
    void reviewVerdictByShareOfMisses();
    void missCaptionByDirection();
};

void tst_QuizRules::upperCaseTouchesOnlySingleByteLetters()
{
    // ` and { sit just outside a..z; 83 61 is ヂ, 82 81 the full-width ａ: neither second byte is
    // a letter of its own.
    const QByteArray in("`az{AZ\x83\x61\x82\x81 ", 12);
    const QByteArray out("`AZ{AZ\x83\x61\x82\x81 ", 12);
    QCOMPARE(quiz::upperCase(in, TextEncoding::shiftJis), out);
    // In UTF-8 the two bytes of é pass unchanged while the ASCII letters around them are raised.
    QCOMPARE(quiz::upperCase("caf\xC3\xA9 a", TextEncoding::utf8), QByteArray("CAF\xC3\xA9 A"));
}

// The position counts from 1, and 0 means not found. An empty part counts as not found too, unlike
// QByteArray::indexOf, which finds an empty array at 0.
void tst_QuizRules::bytePosition_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("position");
    QTest::addRow("first byte") << QByteArray("a") << QByteArray("abc") << 1;
    // The first of two matches counts, so "bc" is found at byte 2.
    QTest::addRow("inside") << QByteArray("bc") << QByteArray("abcbc") << 2;
    QTest::addRow("absent") << QByteArray("x") << QByteArray("abc") << 0;
    // An empty part, an empty whole and a part longer than the whole all give 0.
    QTest::addRow("empty part") << QByteArray() << QByteArray("abc") << 0;
    QTest::addRow("empty whole") << QByteArray("a") << QByteArray() << 0;
    QTest::addRow("longer part") << QByteArray("abcd") << QByteArray("abc") << 0;
    // ア is 83 41: its second byte is no "A".
    QTest::addRow("A is not inside ア") << QByteArray("A") << sj("アイス") << 0;
    // The A inside ア is skipped as a trail byte, and the search goes on to the real A, at byte 3
    // after ア's two bytes.
    QTest::addRow("found after a second-byte hit") << QByteArray("A") << sj("アA") << 3;
    // 亜 is 88 9F, 宇 89 46 (F): a match may not start on a trail byte nor end inside a character.
    QTest::addRow("kanji's second byte") << QByteArray("F") << sj("宇") << 0;
    QTest::addRow("lead byte alone") << QByteArray("\x89") << sj("宇") << 0;
    // 宇 starts at byte 3, after the two bytes of 亜.
    QTest::addRow("whole kanji") << sj("宇") << sj("亜宇") << 3;
}

void tst_QuizRules::bytePosition()
{
    QFETCH(QByteArray, part);
    QFETCH(QByteArray, whole);
    QFETCH(int, position);
    // Every row here is read as Shift-JIS.
    QCOMPARE(quiz::bytePosition(part, whole, TextEncoding::shiftJis), position);
}

// Mode 1 asks for the whole word, with ASCII letters compared without case. Mode 0 takes any
// non-empty piece of the word, also without case for ASCII letters. Both modes accept an empty
// answer only for an empty word.
void tst_QuizRules::rightAnswer_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("right");

    const TextEncoding s = TextEncoding::shiftJis;
    QTest::addRow("1 apple") << s << 1 << sj("Apple") << sj("apple") << true;
    QTest::addRow("1 APPLE") << s << 1 << sj("Apple") << sj("APPLE") << true;
    QTest::addRow("1 aPPle") << s << 1 << sj("Apple") << sj("aPPle") << true;
    // A trailing space makes the answer differ, because nothing is trimmed.
    QTest::addRow("1 trailing space") << s << 1 << sj("Apple") << sj("apple ") << false;
    QTest::addRow("1 part of the word") << s << 1 << sj("Apple") << sj("Appl") << false;
    QTest::addRow("1 empty answer") << s << 1 << sj("Apple") << QByteArray() << false;
    QTest::addRow("1 both empty") << s << 1 << QByteArray() << QByteArray() << true;
    // Full-width and half-width letters stay different, and full-width letters are not folded by
    // case.
    QTest::addRow("1 half-width for full-width")
        << s << 1 << sj("Ａｐｐｌｅ") << sj("Apple") << false;
    QTest::addRow("1 full-width for half-width")
        << s << 1 << sj("APPLE") << sj("ＡＰＰＬＥ") << false;
    QTest::addRow("1 full-width case") << s << 1 << sj("Ａｐｐｌｅ") << sj("ａｐｐｌｅ") << false;
    // ヂ is 83 61 and ア 83 41: equal only if the second bytes were upper-cased.
    QTest::addRow("1 ア is not ヂ") << s << 1 << sj("チヂミ") << sj("チアミ") << false;

    QTest::addRow("0 whole") << s << 0 << sj("りんご") << sj("りんご") << true;
    // "りん" is the word's front and "ご" its back, and both count as pieces.
    QTest::addRow("0 front") << s << 0 << sj("りんご") << sj("りん") << true;
    QTest::addRow("0 back") << s << 0 << sj("りんご") << sj("ご") << true;
    QTest::addRow("0 longer") << s << 0 << sj("りんご") << sj("りんごジュース") << false;
    // Spaces count in mode 0 too: a full-width space after the word makes the answer no piece of
    // it.
    QTest::addRow("0 full-width space") << s << 0 << sj("りんご") << sj("りんご　") << false;
    QTest::addRow("0 empty answer") << s << 0 << sj("りんご") << QByteArray() << false;
    QTest::addRow("0 empty expected") << s << 0 << QByteArray() << sj("a") << false;
    QTest::addRow("0 both empty") << s << 0 << QByteArray() << QByteArray() << true;
    // Single-byte letters never match inside a double-byte character, whatever their case.
    QTest::addRow("0 a is not inside ア") << s << 0 << sj("アイス") << sj("a") << false;
    QTest::addRow("0 A is not inside ア") << s << 0 << sj("アイス") << sj("A") << false;
    QTest::addRow("0 x is not inside アイス") << s << 0 << sj("アイス") << sj("x") << false;
    // ィ 83 42 and ッ 83 62 were equal once their second bytes were upper-cased.
    QTest::addRow("0 カィプ is not カップ") << s << 0 << sj("カップ") << sj("カィプ") << false;
    QTest::addRow("0 ア is not inside ヂ") << s << 0 << sj("チヂミ") << sj("ア") << false;
    // 宇 is 89 46: the F is part of the kanji.
    QTest::addRow("0 f is not inside 宇") << s << 0 << sj("宇宙") << sj("f") << false;
    // A whole ASCII letter of the word still matches, without case.
    QTest::addRow("0 ascii letter of the word") << s << 0 << sj("アA") << sj("a") << true;
    QTest::addRow("0 tシャツ") << s << 0 << sj("Tシャツ") << sj("tシャツ") << true;
    QTest::addRow("0 other word") << s << 0 << sj("りんご") << sj("なし") << false;
    // Characters with two codes: the list may hold either, the answer box types one.
    const QByteArray necTaka("\xEE\xE0"), ibmTaka("\xFB\xFC");
    const QByteArray necNearly("\x87\x90"), jisNearly("\x81\xE0");
    // The answer, a piece at the word's end, counts although its bytes differ from the list's.
    QTest::addRow("0 髙 typed for NEC-selected 髙")
        << s << 0 << sj("高") + necTaka << ibmTaka << true;
    QTest::addRow("0 髙 typed, list in IBM form") << s << 0 << ibmTaka << necTaka << true;
    // Case folding and the twin codes combine: a, b and the other code still match A, B and the
    // list's code.
    QTest::addRow("1 ≒ typed for NEC row 13 ≒") << s << 1 << "A" + necNearly + "B"
                                                << "a" + jisNearly + "b" << true;
    QTest::addRow("1 NEC ≒ answer, JIS list") << s << 1 << jisNearly << necNearly << true;
    // A different character stays wrong; only the listed twins are joined.
    QTest::addRow("0 高 is still not 髙") << s << 0 << necTaka << sj("高") << false;

    // Words of a UTF-8 list: compared in NFC, every cased letter folded, full-width kept apart.
    const TextEncoding u = TextEncoding::utf8;
    const auto u8 = [](const char* utf8) { return QByteArray(utf8); };
    // café spelt decomposed: e followed by a combining acute accent.
    const QByteArray cafeNfd("cafe\xCC\x81");
    QTest::addRow("UTF-8 1 CAFé") << u << 1 << u8("café") << u8("CAFé") << true;
    QTest::addRow("UTF-8 1 CAFÉ") << u << 1 << u8("café") << u8("CAFÉ") << true;
    // Both sides are brought to NFC, so the composed answer matches the decomposed word.
    QTest::addRow("UTF-8 1 NFC answer, NFD word") << u << 1 << cafeNfd << u8("café") << true;
    QTest::addRow("UTF-8 1 CAFÉ for NFD café") << u << 1 << cafeNfd << u8("CAFÉ") << true;
    // The accent belongs to the letter, so a plain CAFE misses.
    QTest::addRow("UTF-8 1 CAFE is not café") << u << 1 << cafeNfd << u8("CAFE") << false;
    QTest::addRow("UTF-8 1 Ö") << u << 1 << u8("Österreich") << u8("österreich") << true;
    QTest::addRow("UTF-8 1 naïve") << u << 1 << u8("naïve") << u8("Naïve") << true;
    // Simple case folding: ẞ is ß, "SS" is two letters of another word.
    QTest::addRow("UTF-8 1 ẞ") << u << 1 << u8("straße") << u8("STRAẞE") << true;
    QTest::addRow("UTF-8 1 SS is not ß") << u << 1 << u8("straße") << u8("STRASSE") << false;
    QTest::addRow("UTF-8 1 full-width apart") << u << 1 << u8("apple") << u8("ａｐｐｌｅ") << false;
    QTest::addRow("UTF-8 1 full-width case apart") << u << 1 << u8("Ａ") << u8("ａ") << false;
    // In UTF-8 a piece may sit in the middle of the word.
    QTest::addRow("UTF-8 0 piece") << u << 0 << u8("日本語") << u8("本") << true;
    // A byte-order mark left inside a list by joining two files is no part of the word.
    QTest::addRow("UTF-8 1 mark before the word") << u << 1
                                                  << u8("\xEF\xBB\xBF"
                                                        "apple")
                                                  << u8("apple") << true;
    QTest::addRow("UTF-8 0 kanji outside code page 932")
        << u << 0 << u8("𠮷野家") << u8("𠮷") << true;
    QTest::addRow("UTF-8 0 a is not inside ア") << u << 0 << u8("アイス") << u8("a") << false;
    // caf ends before the letter that carries the accent, so it is a piece. cafe cuts that letter
    // from its accent, so it is not.
    QTest::addRow("UTF-8 0 piece before an accent") << u << 0 << cafeNfd << u8("caf") << true;
    QTest::addRow("UTF-8 0 e is not é") << u << 0 << cafeNfd << u8("cafe") << false;
    // q with a dot above has no composed form: q alone is half of what the learner sees.
    QTest::addRow("UTF-8 0 no piece of a letter") << u << 0 << u8("q\xCC\x87r") << u8("q") << false;
    // か with the combining voiced mark composes to が: か alone is not a piece of it.
    QTest::addRow("UTF-8 0 か is not inside decomposed が")
        << u << 0 << u8("\xE3\x81\x8B\xE3\x82\x99") << u8("か") << false;
}

void tst_QuizRules::rightAnswer()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, answer);
    QFETCH(bool, right);
    // The answer comes before the expected word in the call, the other way round from the columns.
    QCOMPARE(quiz::isRightAnswer(mode, answer, expected, encoding), right);
}

// Each row is a wrong answer and the hint it earns: a text, empty for no hint, and the 0-based
// indexes of the characters to underline. The numbers in the text count from 1, so aple against
// apple marks index 2 while the text says 3.
void tst_QuizRules::missHint_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QList<qsizetype>>("marked");

    // Texts for three kinds of miss where only the form differs (full-width, half-width and
    // spacing); these carry no marks.
    const QString fullWidth = QStringLiteral("全角で入力されています。半角なら正解です");
    const QString halfWidth = QStringLiteral("半角で入力されています。全角なら正解です");
    const QString spaces = QStringLiteral("違うのは空白だけです（前後や二重の空白）");
    const TextEncoding s = TextEncoding::shiftJis;
    const TextEncoding u = TextEncoding::utf8;
    QTest::addRow("full-width English") << s << 1 << "apple"
                                        << "ＡＰＰＬＥ" << fullWidth << QList<qsizetype>{};
    QTest::addRow("full-width letter in Japanese") << s << 0 << "Tシャツ"
                                                   << "Ｔシャツ" << fullWidth << QList<qsizetype>{};
    // This holds in UTF-8 as in Shift-JIS.
    QTest::addRow("half-width for full-width") << u << 1 << "ＣＤ"
                                               << "CD" << halfWidth << QList<qsizetype>{};
    QTest::addRow("half-width katakana") << s << 0 << "カップ"
                                         << "ｶｯﾌﾟ" << halfWidth << QList<qsizetype>{};
    QTest::addRow("trailing space") << s << 1 << "apple"
                                    << "apple " << spaces << QList<qsizetype>{};
    QTest::addRow("doubled space") << u << 1 << "ice cream"
                                   << "ice  cream" << spaces << QList<qsizetype>{};
    QTest::addRow("full-width space after Japanese") << s << 0 << "りんご"
                                                     << "りんご　" << spaces << QList<qsizetype>{};
    // A space the word has but the answer lacks counts as a spacing miss too.
    QTest::addRow("space in the word") << s << 1 << "apple "
                                       << "apple" << spaces << QList<qsizetype>{};
    QTest::addRow("missing letter") << s << 1 << "apple"
                                    << "aple"
                                    << "下線の文字が違います（3文字目）" << QList<qsizetype>{2};
    // Case does not count as a difference: only the fifth letter, where B stands for ß, is marked.
    QTest::addRow("wrong letter, other case")
        << u << 1 << "Straße"
        << "STRABE"
        << "下線の文字が違います（5文字目）" << QList<qsizetype>{4};
    // Swapped letters mark both places.
    QTest::addRow("swapped letters")
        << s << 1 << "friend"
        << "freind"
        << "下線の文字が違います（3・4文字目）" << QList<qsizetype>{2, 3};
    QTest::addRow("extra letter") << s << 1 << "apple"
                                  << "applle"
                                  << "下線の文字が違います（4文字目）" << QList<qsizetype>{3};
    // An accented letter typed plain counts as a wrong letter.
    QTest::addRow("composed accent, typed without")
        << u << 1 << "café"
        << "cafe"
        << "下線の文字が違います（4文字目）" << QList<qsizetype>{3};
    QTest::addRow("three letters, one wrong")
        << s << 1 << "cat"
        << "cut"
        << "下線の文字が違います（2文字目）" << QList<qsizetype>{1};
    // cta is the same kind of swap as freind, yet in a three-letter word it earns no hint, while
    // the swap in the four-letter ring does.
    QTest::addRow("three letters, two wrong") << s << 1 << "cat"
                                              << "cta" << QString() << QList<qsizetype>{};
    QTest::addRow("four letters, two wrong")
        << s << 1 << "ring"
        << "rnig"
        << "下線の文字が違います（2・3文字目）" << QList<qsizetype>{1, 2};
    // Unrelated answers, much shorter ones, Japanese words and empty answers get neither text nor
    // marks.
    QTest::addRow("unrelated word") << s << 1 << "apple"
                                    << "grape" << QString() << QList<qsizetype>{};
    QTest::addRow("much shorter") << s << 1 << "strawberry"
                                  << "straw" << QString() << QList<qsizetype>{};
    QTest::addRow("no letter marks for Japanese") << s << 0 << "りんご"
                                                  << "りんこ" << QString() << QList<qsizetype>{};
    QTest::addRow("empty answer") << s << 1 << "apple" << QString() << QString()
                                  << QList<qsizetype>{};
}

void tst_QuizRules::missHint()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QFETCH(QString, answer);
    QFETCH(QString, hint);
    QFETCH(QList<qsizetype>, marked);
    // Every fixture has a form in its encoding, so the optional is dereferenced without a check.
    const QByteArray expectedBytes = *textcodec::fromUnicode(expected, encoding);
    // Every case is a wrong answer: a hint explains a miss, it never turns one.
    QVERIFY(!quiz::isRightAnswer(mode, *textcodec::fromUnicode(answer, encoding), expectedBytes,
                                 encoding));
    // answerHint takes the answer as text and the word as bytes, unlike isRightAnswer, which takes
    // both as bytes.
    const quiz::AnswerHint got = quiz::answerHint(mode, answer, expectedBytes, encoding);
    QCOMPARE(got.text, hint);
    QCOMPARE(got.marked, marked);
}

// Each row gives a file's bytes and the sides read from them, English then Japanese for each pair
// in order.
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
    // 0x1A ends the text where it stands; as the first byte, it leaves nothing to read.
    QTest::addRow("0x1A first") << QByteArray("\x1A"
                                              "apple\r\n",
                                              8)
                                << QByteArrayList{};
    // Mid-line, it cuts the line after "pe", and that pair gets an empty Japanese side.
    QTest::addRow("0x1A mid-line") << "apple\r\n" + apple +
                                          "\r\npe\x1A"
                                          "ar\r\n" +
                                          pear
                                   << QByteArrayList{"apple", apple, "pe", ""};
    // CR LF, a lone CR and a lone LF each end a line, and they may mix in one file.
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
    // UTF-8 bytes come back exactly as they were in the file.
    QTest::addRow("UTF-8, LF") << "apple\n" + utf8Apple +
                                      "\ncaf\xC3\xA9\n\xE3\x82\xAB\xE3\x83\x95\xE3\x82\xA7\n"
                               << QByteArrayList{"apple", utf8Apple, "caf\xC3\xA9",
                                                 "\xE3\x82\xAB\xE3\x83\x95\xE3\x82\xA7"};
    // The last line counts even without a line end.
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
    // Spaces at either end of a side, half- or full-width, are kept.
    QTest::addRow("spaces kept") << " apple \r\n" + apple + sj("　") + "\r\n"
                                 << QByteArrayList{" apple ", apple + sj("　")};
    // A long line comes through whole.
    QTest::addRow("1000-byte line") << longLine + "\r\n" + apple << QByteArrayList{longLine, apple};
    // If the line end were counted twice across the chunks, an extra empty line would shift every
    // later pair onto the wrong side.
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

    const wordlists::WordList list =
        wordlists::TwoLineReader().read({QStringLiteral("list.txt"), bytes});

    // Every row must read without a problem.
    QCOMPARE(list.problem, wordlists::ListProblem::none);
    QByteArrayList got;
    for (const wordlists::WordPair& pair : list.pairs)
        got << pair.english << pair.japanese;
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
    // Pair k reads wordk and 単語k, so each pair can be told apart by its number.
    for (int k = 1; k <= pairs; ++k)
        bytes +=
            "word" + QByteArray::number(k) + "\r\n" + sj("単語") + QByteArray::number(k) + "\r\n";
    const wordlists::WordList list =
        wordlists::TwoLineReader().read({QStringLiteral("list.txt"), bytes + after});

    // The drill keeps the first 100 and tells the learner when there were more.
    QCOMPARE(list.pairs.size() > std::size_t(WordArray::last), cut);
    // Whatever follows, the hundredth pair, at index 99, is read intact.
    QCOMPARE(list.pairs[99].english, QByteArray("word100"));
    QCOMPARE(list.pairs[99].japanese, sj("単語") + "100");
}

// deal fills the deck at indexes 1 to count, each pair once, with each pair's English and Japanese
// sides kept together.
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
        // The last pair repeats pair 98, so the deck must hold e98 twice.
        const int word = k == count ? count - 1 : k;
        english[k] = "e" + QByteArray::number(word);
        japanese[k] = "j" + QByteArray::number(word);
    }
    deckEnglish[100] = "left over";
    // A fixed seed makes this deal the same on every run.
    QuizRandom random(12345);
    quiz::deal(count, english, japanese, dealt, deckEnglish, deckJapanese, random);

    QByteArrayList listed;
    QByteArrayList placed;
    for (int k = 1; k <= count; ++k) {
        listed << english[k];
        placed << deckEnglish[k];
        // The Japanese side shares the English side's number, so the pair moved as one.
        QCOMPARE(deckJapanese[k], "j" + deckEnglish[k].mid(1));
        // Every dealt slot up to count is flagged with 1.
        QCOMPARE(dealt[k], std::uint8_t(1));
    }
    // With this seed the deck comes out in a different order from the list.
    QVERIFY(placed != listed);
    std::sort(listed.begin(), listed.end());
    std::sort(placed.begin(), placed.end());
    // Sorted, deck and list are equal: the deck is a permutation, with the repeated pair in it
    // twice.
    QCOMPARE(placed, listed);
    // Entry 100 lies past count and is left untouched.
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
        // 43,200,000 milliseconds is noon, so the seeds run from noon to 5,999 ms after it.
        QuizRandom random(seed + 43'200'000);
        quiz::deal(3, english, japanese, dealt, deckEnglish, deckJapanese, random);
        // The order as one key, for instance "bca".
        ++orders[deckEnglish[1] + deckEnglish[2] + deckEnglish[3]];
    }
    // All six orders must turn up.
    QCOMPARE(orders.size(), std::size_t(6));
    double chiSquare = 0;
    // 6000 deals over six orders give 1000 each if they are even.
    const double expected = deals / 6.0;
    for (const auto& [order, seen] : orders) {
        // Each order adds (seen − expected)² / expected; 1050 deals give 2500 / 1000 = 2.5.
        chiSquare += (seen - expected) * (seen - expected) / expected;
        qInfo("%s %d", order.constData(), seen);
    }
    // 20.5 is the 0.1 % point of the chi-square distribution with 5 degrees of freedom.
    QVERIFY2(chiSquare < 20.5, qPrintable(QString::number(chiSquare)));
}

// The suffix after the last dot of the file name is replaced, or the new one appended when there
// is none; a dot in a folder's name does not count.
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
    // Non-ASCII names keep their characters.
    QTest::addRow("Japanese name") << "/データ/単語.txt"
                                   << "/データ/単語.scr";
}

void tst_QuizRules::changeExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, changed);
    QCOMPARE(quiz::changeExtension(path, QStringLiteral(".scr")), changed);
}

// The drill-end texts by miss count: none, 1 to 3, 4 to 9, 10 to 40, and no text above 40. The
// texts must match verdict's exactly, trailing spaces included.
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

// Here the text follows the share of misses among the questions: 1 of 10 is few, 2 and 3 of 10
// some, 4 of 10 many.
void tst_QuizRules::reviewVerdictByShareOfMisses_data()
{
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("text");
    const QString perfect = QStringLiteral("全問正解です。やったね！新しい問題へGo! ");
    const QString few = QStringLiteral("ミスはほんの少し、ゴールはすぐそこですよ");
    const QString some = QStringLiteral("あと一歩ですね。もう少しがんばりましょう");
    const QString many = QStringLiteral("ミスが多いのでもう少し練習しましょう ");
    QTest::addRow("0 of 3") << 0 << 3 << perfect;
    // Three misses of three due words are no "few misses", as a count alone would say.
    QTest::addRow("3 of 3") << 3 << 3 << many;
    QTest::addRow("1 of 10") << 1 << 10 << few;
    QTest::addRow("2 of 10") << 2 << 10 << some;
    QTest::addRow("3 of 10") << 3 << 10 << some;
    QTest::addRow("4 of 10") << 4 << 10 << many;
    // More misses than questions, as a word missed twice counts twice.
    QTest::addRow("500 of 99") << 500 << 99 << many;
}

void tst_QuizRules::reviewVerdictByShareOfMisses()
{
    QFETCH(int, misses);
    QFETCH(int, questions);
    QFETCH(QString, text);
    QCOMPARE(quiz::reviewVerdict(misses, questions), text);
}

// The first argument selects the label, with 1 and 0 giving different ones; the second is the
// count shown after the equals sign.
void tst_QuizRules::missCaptionByDirection()
{
    QCOMPARE(quiz::missCaption(1, 3), QStringLiteral("(ミスタイプ数 = 3)"));
    QCOMPARE(quiz::missCaption(0, 0), QStringLiteral("(ちょっと怪しい = 0)"));
}

// A core application is enough, since nothing here draws or uses fonts.
QTEST_GUILESS_MAIN(tst_QuizRules)
#include "tst_QuizRules.moc"
