// Telling a file's encoding and line end from its bytes, and UTF-8 text that goes back to the
// very bytes it came from.
#include "text/EucJpText.h"
#include "text/RawByte.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "text/TextFormat.h"
#include "text/Utf16Text.h"
#include "text/Utf8Text.h"

#include <QtTest>

Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(Unreadable)

namespace {

QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
}

QByteArray euc(const QString& text)
{
    return *eucjp::fromUnicode(text);
}

QByteArray wide(const QString& text, bool bigEndian)
{
    return (bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE")) +
           *utf16::fromUnicode(text, bigEndian);
}

// A list of the kind learners keep: English and Japanese lines, some kana, some kanji.
QString longList(const QString& lineEnd)
{
    static const char* const pairs[] = {"apple",  "りんご",  "cat",     "ねこ",    "dog",
                                        "いぬ",   "book",    "本",      "water",   "水",
                                        "school", "学校",    "teacher", "先生",    "student",
                                        "学生",   "station", "駅",      "weather", "天気"};
    QString text;
    for (int round = 0; round < 5; ++round) {
        for (const char* word : pairs)
            text += QString::fromUtf8(word) + lineEnd;
    }
    return text;
}

} // namespace

class tst_TextFormat : public QObject
{
    Q_OBJECT

private slots:
    void detectsEncoding_data();
    void detectsEncoding();
    void detectsTheFirstLineEnd_data();
    void detectsTheFirstLineEnd();
    void detectionAcrossPieces();
    void detectsEveryEncoding_data();
    void detectsEveryEncoding();
    void japaneseCodecsKeepEveryByte_data();
    void japaneseCodecsKeepEveryByte();
    void utf8RoundTripKeepsEveryByte_data();
    void utf8RoundTripKeepsEveryByte();
    void utf8RefusesLoneSurrogates();
};

void tst_TextFormat::detectsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("byteOrderMark");
    QTest::addColumn<bool>("asciiOnly");
    const auto sjisE = TextEncoding::shiftJis;
    const auto utf8E = TextEncoding::utf8;

    QTest::addRow("empty") << QByteArray() << sjisE << false << true;
    QTest::addRow("plain ASCII") << QByteArray("apple\nbanana\n") << sjisE << false << true;
    QTest::addRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "apple\r\n")
                                     << utf8E << true << false;
    QTest::addRow("byte-order mark before Shift-JIS bytes")
        << QByteArray("\xEF\xBB\xBF") + sj("りんご") << utf8E << true << false;
    QTest::addRow("Shift-JIS Japanese") << "apple\r\n" + sj("りんご") + "\r\n"
                                        << sjisE << false << false;
    QTest::addRow("UTF-8 Japanese")
        << QByteArray("apple\n\xE3\x82\x8A\xE3\x82\x93\xE3\x81\x94\n") << utf8E << false << false;
    QTest::addRow("UTF-8 accent") << QByteArray("caf\xC3\xA9\n") << utf8E << false << false;
    QTest::addRow("UTF-8 beyond the basic plane")
        << QByteArray("\xF0\xA0\xAE\xB7\n") << utf8E << false << false;
    // ﾃｽﾄ in Shift-JIS is C3 BD C4: C3 BD is also UTF-8 for ý, but C4 starts a sequence the end
    // cuts off.
    QTest::addRow("half-width katakana, not UTF-8") << sj("ﾃｽﾄ") << sjisE << false << false;
    // ﾃｽ alone, C3 BD, is well-formed UTF-8 too: UTF-8 wins.
    QTest::addRow("valid as both") << sj("ﾃｽ") << utf8E << false << false;
    QTest::addRow("invalid UTF-8 after valid")
        << QByteArray("caf\xC3\xA9 \xE9t\xE9\n") << sjisE << false << false;
    QTest::addRow("overlong form") << QByteArray("\xC0\xAF") << sjisE << false << false;
    QTest::addRow("surrogate") << QByteArray("\xED\xA0\x80") << sjisE << false << false;
    QTest::addRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << sjisE << false << false;
    // Nothing after the first 0x1A is read, so nothing after it counts.
    QTest::addRow("Shift-JIS after 0x1A")
        << QByteArray("caf\xC3\xA9\n\x1A") + sj("りんご") << utf8E << false << false;
    QTest::addRow("UTF-8 only after 0x1A") << QByteArray("apple\n\x1A"
                                                         "caf\xC3\xA9")
                                           << sjisE << false << true;
    QTest::addRow("sequence cut by 0x1A")
        << QByteArray("caf\xC3\x1A\xA9") << sjisE << false << false;
}

void tst_TextFormat::detectsEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, byteOrderMark);
    QFETCH(bool, asciiOnly);
    const DetectedFormat format = detectFormat(bytes);
    QCOMPARE(format.encoding, encoding);
    QCOMPARE(format.byteOrderMark, byteOrderMark);
    QCOMPARE(format.asciiOnly, asciiOnly);
}

void tst_TextFormat::detectsTheFirstLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lineEnd"); // -1 none, 0 CR LF, 1 LF, 2 a lone CR
    QTest::addColumn<bool>("writtenWithLineFeed");
    QTest::addRow("CR LF") << QByteArray("a\r\nb\n") << 0 << false;
    QTest::addRow("lone CR") << QByteArray("a\rb\n") << 2 << false;
    QTest::addRow("lone CR, then CR LF") << QByteArray("a\rb\r\n") << 2 << false;
    QTest::addRow("lone CR at the end") << QByteArray("a\r") << 2 << false;
    QTest::addRow("lone CR before 0x1A") << QByteArray("a\r\x1A\n") << 2 << false;
    QTest::addRow("lone CR, UTF-16 LE") << wide(QStringLiteral("a\rb"), false) << 2 << false;
    QTest::addRow("CR LF, UTF-16 BE") << wide(QStringLiteral("a\r\nb"), true) << 0 << false;
    QTest::addRow("LF") << QByteArray("a\nb\r\n") << 1 << true;
    QTest::addRow("none, Shift-JIS") << sj("りんご") << -1 << false;
    QTest::addRow("none, UTF-8") << QByteArray("caf\xC3\xA9") << -1 << true;
    QTest::addRow("only after 0x1A") << QByteArray("a\x1A\n") << -1 << false;
}

void tst_TextFormat::detectsTheFirstLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lineEnd);
    QFETCH(bool, writtenWithLineFeed);
    const DetectedFormat format = detectFormat(bytes);
    const LineEnd ends[] = {LineEnd::carriageReturn, LineEnd::lineFeed,
                            LineEnd::loneCarriageReturn};
    QCOMPARE(format.lineEnd.has_value(), lineEnd >= 0);
    if (format.lineEnd)
        QCOMPARE(*format.lineEnd, ends[lineEnd]);
    if (lineEnd != 2)
        QCOMPARE(format.withDefaults().lineEnd,
                 writtenWithLineFeed ? LineEnd::lineFeed : LineEnd::carriageReturn);
    // A CR and the LF after it may come in two pieces of the file.
    TextFormatDetector detector;
    for (const char byte : bytes)
        detector.feed(QByteArrayView(&byte, 1));
    QCOMPARE(detector.result().lineEnd, format.lineEnd);
}

void tst_TextFormat::detectionAcrossPieces()
{
    // A file is fed in chunks: a mark or a sequence split between two must read as if whole.
    const QByteArray bytes("\xEF\xBB\xBF"
                           "a\xE3\x82\x8A\n");
    for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
        TextFormatDetector detector;
        detector.feed(QByteArrayView(bytes).first(cut));
        detector.feed(QByteArrayView(bytes).sliced(cut));
        const DetectedFormat format = detector.result();
        QVERIFY2(format.byteOrderMark && format.encoding == TextEncoding::utf8,
                 qPrintable(QString::number(cut)));
    }
    const QByteArray invalid("ab\xE3\x82"
                             "c");
    TextFormatDetector detector;
    detector.feed(QByteArrayView(invalid).first(4));
    detector.feed(QByteArrayView(invalid).sliced(4));
    QCOMPARE(detector.result().encoding, TextEncoding::shiftJis);
}

void tst_TextFormat::detectsEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<Unreadable>("unreadable");
    QTest::addColumn<int>("lineEnd"); // -1 none, 0 CR LF, 1 LF, 2 a lone CR
    const auto none = Unreadable::none;
    const QString shortList = QStringLiteral("cat\r\nねこ\r\n");

    QTest::addRow("UTF-16 LE, short")
        << wide(shortList, false) << TextEncoding::utf16le << none << 0;
    QTest::addRow("UTF-16 LE, long")
        << wide(longList("\r\n"), false) << TextEncoding::utf16le << none << 0;
    QTest::addRow("UTF-16 BE, short")
        << wide(QStringLiteral("cat\nねこ\n"), true) << TextEncoding::utf16be << none << 1;
    QTest::addRow("UTF-16 BE, long")
        << wide(longList("\n"), true) << TextEncoding::utf16be << none << 1;
    // 业 is 1A 4E in UTF-16 LE: a byte 0x1A inside a character ends nothing.
    QTest::addRow("UTF-16 LE, 0x1A inside a character")
        << wide(QStringLiteral("业\r\n"), false) << TextEncoding::utf16le << none << 0;
    QTest::addRow("UTF-16 LE, only a mark")
        << QByteArray("\xFF\xFE") << TextEncoding::utf16le << none << -1;

    QTest::addRow("Shift-JIS, one pair")
        << sj("cat\r\nねこ\r\n") << TextEncoding::shiftJis << none << 0;
    QTest::addRow("Shift-JIS, long")
        << *sjis::fromUnicode(longList("\r\n")) << TextEncoding::shiftJis << none << 0;
    // B1 AF CC DF is also well-formed EUC-JP; uchardet does not call it EUC-JP.
    QTest::addRow("Shift-JIS half-width katakana, also EUC-JP")
        << sj("apple\r\nｱｯﾌﾟﾙ\r\ncat\r\nｷｬｯﾄ\r\n") << TextEncoding::shiftJis << none << 0;

    // A4 CD A4 B3 is also ､ﾍ､ｳ in Shift-JIS, which uchardet cannot rule out for a short list;
    // no one writes a word that opens with ､, so it is EUC-JP.
    QTest::addRow("EUC-JP, one pair of kana")
        << QByteArray("cat\n\xA4\xCD\xA4\xB3\n") << TextEncoding::eucJp << none << 1;
    QTest::addRow("EUC-JP, two pairs")
        << euc(QStringLiteral("apple\nりんご\ncat\nねこ\n")) << TextEncoding::eucJp << none << 1;
    QTest::addRow("EUC-JP, two short pairs")
        << euc(QStringLiteral("cat\nねこ\ndog\nいぬ\n")) << TextEncoding::eucJp << none << 1;
    // 猫 犬 鳥 read ﾇｭ ｸ､ ﾄｻ: a small ュ never follows ヌ.
    QTest::addRow("EUC-JP, three kanji")
        << euc(QStringLiteral("猫\n犬\n鳥\n")) << TextEncoding::eucJp << none << 1;
    // Half-width katakana as people spell it, every run also even bytes of EUC-JP, stays.
    QTest::addRow("Shift-JIS half-width words, each also EUC-JP")
        << sj("ﾈｺ\r\nｲﾇ\r\nｷｬｯﾄ\r\nｺｰﾋｰ\r\nﾃﾞｨｽｸ\r\nｳｨﾝﾄﾞｳ\r\nﾌｧｲﾙ\r\n｢ﾈｺ｣\r\nﾁｮｺ\r\n")
        << TextEncoding::shiftJis << none << 0;
    QTest::addRow("Shift-JIS half-width with a comma inside")
        << sj("cats\r\nﾈｺ､ﾈｺ\r\n") << TextEncoding::shiftJis << none << 0;
    QTest::addRow("EUC-JP, long") << euc(longList("\n")) << TextEncoding::eucJp << none << 1;
    // 漢字 is B4 C1 BB FA: FA starts a Shift-JIS character the end cuts off.
    QTest::addRow("EUC-JP, not Shift-JIS")
        << QByteArray("\xB4\xC1\xBB\xFA") << TextEncoding::eucJp << none << -1;

    QTest::addRow("UTF-8, short") << QByteArray("cat\n\xE3\x81\xAD\xE3\x81\x93\n")
                                  << TextEncoding::utf8 << none << 1;
    QTest::addRow("UTF-8, long") << longList("\n").toUtf8() << TextEncoding::utf8 << none << 1;
    // Overlong forms are no UTF-8, whatever else they are.
    QTest::addRow("overlong 3-byte form")
        << QByteArray("\xE0\x80\xAF") << TextEncoding::shiftJis << none << -1;
    QTest::addRow("overlong 4-byte form")
        << QByteArray("\xF0\x80\x80\xAF") << TextEncoding::shiftJis << Unreadable::undecodable
        << -1;

    QTest::addRow("PNG picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16)
                                 << TextEncoding::shiftJis << Unreadable::binary << 0;
    // Read byte by byte, its CR is followed by a zero byte: a lone CR.
    QTest::addRow("UTF-16 without a mark")
        << QByteArray("c\0a\0t\0\r\0\n\0", 10) << TextEncoding::shiftJis << Unreadable::binary << 2;
    QTest::addRow("UTF-32 LE with its mark")
        << QByteArray("\xFF\xFE\0\0c\0\0\0", 8) << TextEncoding::shiftJis
        << Unreadable::otherEncoding << -1;
    QTest::addRow("ISO-2022-JP") << QByteArray("cat\n\x1B$B$M$3\x1B(B\n") << TextEncoding::shiftJis
                                 << Unreadable::otherEncoding << 1;
    QTest::addRow("bytes of no encoding")
        << QByteArray("\x80\xFD\xFE\xFF") << TextEncoding::shiftJis << Unreadable::undecodable
        << -1;
    // Text before an old end-of-file byte and nothing odd after it is text.
    QTest::addRow("Shift-JIS ended by 0x1A")
        << sj("cat\r\nねこ\r\n\x1A") + "\x80\xFF" << TextEncoding::shiftJis << none << 0;
}

void tst_TextFormat::detectsEveryEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(Unreadable, unreadable);
    QFETCH(int, lineEnd);
    const DetectedFormat format = detectFormat(bytes);
    QCOMPARE(format.unreadable, unreadable);
    QCOMPARE(format.encoding, encoding);
    QCOMPARE(format.lineEnd.has_value(), lineEnd >= 0);
    const LineEnd ends[] = {LineEnd::carriageReturn, LineEnd::lineFeed,
                            LineEnd::loneCarriageReturn};
    if (format.lineEnd)
        QCOMPARE(*format.lineEnd, ends[lineEnd]);
    // Fed in small pieces, as files are read, the answer is the same.
    for (qsizetype piece : {1, 3}) {
        TextFormatDetector detector;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            detector.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        const DetectedFormat inPieces = detector.result();
        QCOMPARE(inPieces.encoding, format.encoding);
        QCOMPARE(inPieces.unreadable, format.unreadable);
        QCOMPARE(inPieces.lineEnd, format.lineEnd);
    }
}

void tst_TextFormat::japaneseCodecsKeepEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");
    const auto raw = [](unsigned char b) { return QString(rawbyte::fromByte(b)); };
    QTest::addRow("EUC-JP kana and kanji") << QByteArray("\xA4\xCD\xA4\xB3\xB4\xC1")
                                           << TextEncoding::eucJp << QStringLiteral("ねこ漢");
    QTest::addRow("EUC-JP half-width katakana")
        << QByteArray("\x8E\xB1") << TextEncoding::eucJp << QStringLiteral("ｱ");
    QTest::addRow("EUC-JP stray byte")
        << QByteArray("a\xA4") << TextEncoding::eucJp << "a" + raw(0xA4);
    QTest::addRow("UTF-16 LE beyond the basic plane")
        << QByteArray("\x42\xD8\xB7\xDF") << TextEncoding::utf16le << QStringLiteral("𠮷");
    QTest::addRow("UTF-16 BE lone surrogate")
        << QByteArray("\xD8\x42\x00\x61", 4) << TextEncoding::utf16be
        << raw(0xD8) + raw(0x42) + "a";
    QTest::addRow("UTF-16 LE odd last byte")
        << QByteArray("a\x00\x62", 3) << TextEncoding::utf16le << "a" + raw(0x62);
    QTest::addRow("UTF-16 LE raw-byte block character")
        << QByteArray("\x00\xF7", 2) << TextEncoding::utf16le << raw(0x00) + raw(0xF7);
}

void tst_TextFormat::japaneseCodecsKeepEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    QCOMPARE(textcodec::toUnicode(bytes, encoding), text);
    QCOMPARE(textcodec::fromUnicode(text, encoding), std::optional<QByteArray>(bytes));
    // Converted in pieces cut where whole characters end, the text is the same.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        const qsizetype whole =
            textcodec::wholeCharactersLength(QByteArrayView(bytes).first(cut), encoding);
        QCOMPARE(textcodec::toUnicode(bytes.first(whole), encoding) +
                     textcodec::toUnicode(bytes.sliced(whole), encoding),
                 text);
    }
}

void tst_TextFormat::utf8RoundTripKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const auto raw = [](unsigned char b) { return QString(rawbyte::fromByte(b)); };
    QTest::addRow("ASCII and Japanese") << QByteArray("a\xE3\x82\x8A") << QStringLiteral("aり");
    QTest::addRow("beyond the basic plane")
        << QByteArray("\xF0\xA0\xAE\xB7") << QStringLiteral("𠮷");
    QTest::addRow("stray continuation byte") << QByteArray("a\x80z") << "a" + raw(0x80) + "z";
    QTest::addRow("cut-off sequence") << QByteArray("\xE3\x82") << raw(0xE3) + raw(0x82);
    QTest::addRow("overlong form") << QByteArray("\xC0\xAF") << raw(0xC0) + raw(0xAF);
    // A character of the raw-byte block read as itself would go back as one byte.
    QTest::addRow("raw-byte block character")
        << QByteArray("\xEF\x9C\x80") << raw(0xEF) + raw(0x9C) + raw(0x80);
    QTest::addRow("private use outside the block")
        << QByteArray("\xEF\xA0\x80") << QString(QChar(0xF800));
}

void tst_TextFormat::utf8RoundTripKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(utf8::toUnicode(bytes), text);
    QCOMPARE(utf8::fromUnicode(text), std::optional<QByteArray>(bytes));
}

void tst_TextFormat::utf8RefusesLoneSurrogates()
{
    QVERIFY(!utf8::fromUnicode(QString(QChar(0xD800))));
    QVERIFY(!utf8::fromUnicode(QStringLiteral("a") + QChar(0xDC00)));
}

QTEST_APPLESS_MAIN(tst_TextFormat)
#include "tst_TextFormat.moc"
