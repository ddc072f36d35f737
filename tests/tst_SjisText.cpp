/*
 * Checks the sjis conversion pair in three ways: code page 932 bytes decode to the expected text
 * and encode back to the same bytes; bytes that no table entry covers still decode to some text
 * that encodes back to exactly those bytes; and text with a character outside the code page makes
 * fromUnicode return an empty optional instead of a lossy encoding. It runs without a
 * QApplication.
 */
#include "text/SjisText.h"

#include <QTest>

class TestSjisText : public QObject
{
    Q_OBJECT
private slots:
    void decodesCodePage932_data();
    void decodesCodePage932();
    void undecodableBytesRoundTrip_data();
    void undecodableBytesRoundTrip();
    void unencodableTextIsRefused_data();
    void unencodableTextIsRefused();
};

void TestSjisText::decodesCodePage932_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addRow("kana") << QByteArray("\x83\x41\x83\x61") << QStringLiteral("アヂ");
    QTest::addRow("kanji and ascii") << QByteArray("\x8a\x77 apple") << QStringLiteral("学 apple");
    QTest::addRow("half-width katakana")
        << QByteArray("\xb7\xac\xdd\xbe\xd9") << QStringLiteral("ｷｬﾝｾﾙ");
    // Qt's own Shift_JIS codec swaps these control bytes; they must stay what they are.
    QTest::addRow("control bytes")
        << QByteArray("\x1a\x1c\x7f", 3) << QString::fromUtf16(u"\u001a\u001c\u007f");
    QTest::addRow("NEC special") << QByteArray("\x87\x40") << QStringLiteral("①");
    QTest::addRow("double circle") << QByteArray("\x81\x9d") << QStringLiteral("◎");
}

void TestSjisText::decodesCodePage932()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(sjis::toUnicode(bytes), text);
    // value_or turns a refused encoding into a marker string that cannot equal the bytes, so a
    // refusal fails as a plain mismatch instead of reading an empty optional.
    QCOMPARE(sjis::fromUnicode(text).value_or("<refused>"), bytes);
}

void TestSjisText::undecodableBytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("lone lead byte at end") << QByteArray("ab\x83");
    QTest::addRow("lead byte before ascii control") << QByteArray("\x83\x0d\x0a");
    QTest::addRow("bytes outside the table") << QByteArray("\x80\xa0\xfd\xfe\xff");
    QTest::addRow("invalid between valid") << QByteArray("\x83\x41\xff\x83\x41");
}

void TestSjisText::undecodableBytesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    const QString text = sjis::toUnicode(bytes);
    // At least one character shows that undecodable bytes are not dropped; an empty result could
    // not carry them back.
    QVERIFY2(text.size() >= 1, "nothing decoded");
    // An exact round trip means the decoded text keeps enough to rebuild each undecodable byte,
    // including ones lying between valid pairs.
    QCOMPARE(sjis::fromUnicode(text).value_or("<refused>"), bytes);
}

void TestSjisText::unencodableTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("emoji") << QString::fromUtf8("a\xF0\x9F\x98\x80");
    QTest::addRow("hangul") << QStringLiteral("한");
    QTest::addRow("latin with accent") << QStringLiteral("café");
}

void TestSjisText::unencodableTextIsRefused()
{
    QFETCH(QString, text);
    // The whole text is refused, even when only one character is outside the code page, as the
    // emoji row shows with its leading ASCII letter.
    QVERIFY(!sjis::fromUnicode(text).has_value());
}

QTEST_APPLESS_MAIN(TestSjisText)
#include "tst_SjisText.moc"
