// The judgement of a miss made fair: alternatives on the English side of a list line, and the
// hints that tell a learner their answer was the dictionary's word or the list's word in the
// other kana script. Lines without the marks and answers without a hint are judged as before.
#include "app/AnswerAlternatives.h"
#include "app/DictionaryHint.h"
#include "app/QuizRules.h"
#include "dictionary/Dictionary.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"

#include <QtTest>

namespace {

// Shift JIS is the encoding of the lists in these tests, except where a row is also tried in
// UTF-8.
const TextEncoding sj = TextEncoding::shiftJis;

// Dereferences the converted result without a check, so every string passed here must be text that
// Shift JIS can hold.
QByteArray bytes(const QString& text)
{
    return *textcodec::fromUnicode(text, sj);
}

// A dictionary of a few words of our own.
quiz::DictionaryLookups smallDictionary()
{
    // The English-to-Japanese lookup. Both "big" and "large" give 大きい, but only "large" also gives
    // 広い.
    return {[](const QString& english) {
                if (english == QLatin1String("cat"))
                    return QStringList{"猫", "ネコ"};
                if (english == QLatin1String("big"))
                    return QStringList{"大きい"};
                if (english == QLatin1String("large"))
                    return QStringList{"大きい", "広い"};
                // Any other word, such as "zebra", gives an empty list, so it can never lead to a
                // dictionary hint.
                return QStringList{};
            },
            [](const QString& japanese) {
                if (japanese == QLatin1String("大きい"))
                    return QStringList{"big", "large", "great"};
                return QStringList{};
            }};
}

} // namespace

class tst_FairMiss : public QObject
{
    Q_OBJECT
private slots:
    void alternatives_data();
    void alternatives();
    void linesWithoutMarksAreJudgedAsBefore_data();
    void linesWithoutMarksAreJudgedAsBefore();
    void hints_data();
    void hints();
    void debianDictionaryHints();
};

// Mode 1 asks for the English side. A slash or semicolon splits the line into alternatives, and a
// bracketed part may be kept or left out. The whole line as written is also accepted. A fragment,
// both alternatives run together, the optional part alone, a bracket that never closes and an
// empty answer are all misses.
void tst_FairMiss::alternatives_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::addRow("slash, second") << "big / large"
                                   << "large" << true;
    QTest::addRow("slash, first, other case") << "big / large"
                                              << "BIG" << true;
    QTest::addRow("slash, whole line") << "big / large"
                                       << "big / large" << true;
    QTest::addRow("slash, half a word") << "big / large"
                                        << "lar" << false;
    QTest::addRow("slash, both without mark") << "big / large"
                                              << "big large" << false;
    QTest::addRow("semicolon") << "color; colour"
                               << "colour" << true;
    QTest::addRow("optional part left out") << "(to) run"
                                            << "run" << true;
    QTest::addRow("optional part kept") << "(to) run"
                                        << "to run" << true;
    QTest::addRow("optional part with brackets") << "(to) run"
                                                 << "(to) run" << true;
    QTest::addRow("optional part alone") << "(to) run"
                                         << "to" << false;
    QTest::addRow("optional inside") << "look (at)"
                                     << "look" << true;
    QTest::addRow("both marks") << "(to) begin / (to) start"
                                << "to start" << true;
    QTest::addRow("bracket never closed") << "(to run"
                                          << "to run" << false;
    QTest::addRow("empty alternative") << "big /"
                                       << "" << false;
}

void tst_FairMiss::alternatives()
{
    QFETCH(QString, english);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    // Each row is judged in both Shift JIS and UTF-8 bytes, so the verdict must not depend on how
    // the list is encoded.
    for (const TextEncoding encoding : {sj, TextEncoding::utf8}) {
        const QByteArray expected = *textcodec::fromUnicode(english, encoding);
        const QByteArray typed = *textcodec::fromUnicode(answer, encoding);
        QCOMPARE(quiz::isAcceptedAnswer(1, typed, expected, encoding), right);
    }
}

// These rows have no marks on the English side, or are asked in mode 0, where the Japanese side
// keeps its own rules for slashes and full-width brackets.
void tst_FairMiss::linesWithoutMarksAreJudgedAsBefore_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("answer");
    QTest::addRow("english word") << 1 << "Apple"
                                  << "apple";
    QTest::addRow("english word, trailing space") << 1 << "Apple"
                                                  << "apple ";
    QTest::addRow("english word, other") << 1 << "Apple"
                                         << "pear";
    // The Japanese side is judged as it always was: a piece of it is right.
    QTest::addRow("japanese with slash, piece") << 0 << "大きい/大きな"
                                                << "大きな";
    QTest::addRow("japanese with slash, other") << 0 << "大きい/大きな"
                                                << "小さい";
    QTest::addRow("japanese brackets") << 0 << "走る（to run）"
                                       << "to run";
}

void tst_FairMiss::linesWithoutMarksAreJudgedAsBefore()
{
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QFETCH(QString, answer);
    // Only agreement with the older isRightAnswer is required, so a row like "pear" passes because
    // both say no.
    QCOMPARE(quiz::isAcceptedAnswer(mode, bytes(answer), bytes(expected), sj),
             quiz::isRightAnswer(mode, bytes(answer), bytes(expected), sj));
    // A plain English line must also yield no alternatives at all.
    if (mode == 1)
        QVERIFY(quiz::englishAlternatives(bytes(expected)).isEmpty());
}

// Mode 0 asks for Japanese and mode 1 for English, with the answer judged against that column. An
// empty hint means none is given. Kana hints come from the answer's script alone, while "辞書" hints
// need the lookups of smallDictionary.
void tst_FairMiss::hints_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("hint");
    QTest::addRow("dictionary's kanji") << 0 << "cat"
                                        << "ねこ"
                                        << "猫"
                                        << "辞書では「猫」も cat の意味です";
    QTest::addRow("dictionary's word, spaces around") << 0 << "cat"
                                                      << "ねこ"
                                                      << " 猫 "
                                                      << "辞書では「猫」も cat の意味です";
    QTest::addRow("hiragana for katakana") << 0 << "ice"
                                           << "アイス"
                                           << "あいす"
                                           << "カタカナで書くと正解です";
    QTest::addRow("katakana for hiragana") << 0 << "cat"
                                           << "ねこ"
                                           << "ネコ"
                                           << "ひらがなで書くと正解です";
    // Half-width katakana, here ﾈｺ, counts as katakana too. The next row writes ﾞ as its own
    // character and still gets the hiragana hint for げーむ.
    QTest::addRow("half-width katakana for hiragana") << 0 << "cat"
                                                      << "ねこ"
                                                      << "ﾈｺ"
                                                      << "ひらがなで書くと正解です";
    QTest::addRow("voiced half-width for hiragana") << 0 << "game"
                                                    << "げーむ"
                                                    << "ｹﾞｰﾑ"
                                                    << "ひらがなで書くと正解です";
    QTest::addRow("unrelated japanese") << 0 << "cat"
                                        << "ねこ"
                                        << "いぬ"
                                        << "";
    QTest::addRow("word not in the dictionary") << 0 << "zebra"
                                                << "しまうま"
                                                << "縞馬"
                                                << "";
    // With "big / large", the English-to-Japanese lookup of large gives 広い, so the hint names
    // large, the alternative whose entry holds the answer.
    QTest::addRow("one of several english words") << 0 << "big / large"
                                                  << "大きい"
                                                  << "広い"
                                                  << "辞書では「広い」も large の意味です";
    // The answer "large" is among the English words of 大きい, the line's Japanese, in the
    // Japanese-to-English lookup.
    QTest::addRow("japanese-english dictionary") << 1 << "big"
                                                 << "大きい"
                                                 << "large"
                                                 << "辞書では「large」も 大きい の意味です";
    // Here 広い has no Japanese-to-English entry, so the hint comes the other way round: the
    // English-to-Japanese lookup of the answer "large" gives 広い.
    QTest::addRow("english-japanese dictionary, other way")
        << 1 << "great"
        << "広い"
        << "large"
        << "辞書では「large」も 広い の意味です";
    QTest::addRow("unrelated english") << 1 << "big"
                                       << "大きい"
                                       << "small"
                                       << "";
    QTest::addRow("empty answer") << 1 << "big"
                                  << "大きい"
                                  << ""
                                  << "";
}

void tst_FairMiss::hints()
{
    QFETCH(int, mode);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QFETCH(QString, answer);
    QFETCH(QString, hint);
    // The hint is for a miss: the answer itself is wrong.
    const QByteArray expected = bytes(mode == 1 ? english : japanese);
    // A hint only makes sense after a miss, so every row must first be judged wrong.
    QVERIFY(!quiz::isAcceptedAnswer(mode, bytes(answer), expected, sj));
    QCOMPARE(
        quiz::dictionaryHint(mode, answer, bytes(english), bytes(japanese), sj, smallDictionary()),
        hint);
    // Without dictionaries the kana hints stay and the dictionary's do not.
    const QString withoutDictionary =
        quiz::dictionaryHint(mode, answer, bytes(english), bytes(japanese), sj, {});
    QCOMPARE(withoutDictionary, hint.startsWith(QStringLiteral("辞書")) ? QString() : hint);
}

void tst_FairMiss::debianDictionaryHints()
{
    if (!dictionary::Dictionary::englishJapanese().isInstalled() ||
        !dictionary::Dictionary::japaneseEnglish().isInstalled())
        QSKIP("dict-freedict-eng-jpn and dict-freedict-jpn-eng are not installed");
    const quiz::DictionaryLookups installed = quiz::installedDictionaries();
    // "cat" and "big" are plain ASCII, which is the same bytes in Shift JIS, so they are passed as
    // literals without bytes().
    QCOMPARE(quiz::dictionaryHint(0, "猫", "cat", bytes("ねこ"), sj, installed),
             QStringLiteral("辞書では「猫」も cat の意味です"));
    QCOMPARE(quiz::dictionaryHint(1, "large", "big", bytes("大きい"), sj, installed),
             QStringLiteral("辞書では「large」も 大きい の意味です"));
}

// No window is created here, since everything judged is text and lookups.
QTEST_GUILESS_MAIN(tst_FairMiss)
#include "tst_FairMiss.moc"
