// Telling a file's encoding and line end from its bytes, and UTF-8 text that goes back to the
// very bytes it came from.
#include "text/RawByte.h"
#include "text/SjisText.h"
#include "text/TextFormat.h"
#include "text/Utf8Text.h"

#include <QtTest>

Q_DECLARE_METATYPE(TextEncoding)

namespace {

QByteArray sj(const char* utf8)
{
    return sjis::fromUtf8Literal(utf8);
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
    QTest::addColumn<int>("lineEnd"); // -1 none, 0 CR, 1 LF
    QTest::addColumn<bool>("writtenWithLineFeed");
    QTest::addRow("CR LF") << QByteArray("a\r\nb\n") << 0 << false;
    QTest::addRow("lone CR") << QByteArray("a\rb\n") << 0 << false;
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
    QCOMPARE(format.lineEnd.has_value(), lineEnd >= 0);
    if (format.lineEnd)
        QCOMPARE(*format.lineEnd, lineEnd == 1 ? LineEnd::lineFeed : LineEnd::carriageReturn);
    QCOMPARE(format.withDefaults().lineEnd,
             writtenWithLineFeed ? LineEnd::lineFeed : LineEnd::carriageReturn);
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
