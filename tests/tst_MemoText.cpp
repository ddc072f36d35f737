// The document built from a file's lines and the encoder that turns it back into the file's
// bytes a stretch at a time.
#include "text/MemoText.h"
#include "text/TextCodec.h"

#include <QTextDocument>
#include <QtTest>

Q_DECLARE_METATYPE(TextFormat)

namespace {

struct Line
{
    QString text;
    // Empty for a last line without a line end.
    QByteArray end;
};

QByteArray encoded(const QString& text, TextEncoding encoding)
{
    const auto bytes = textcodec::fromUnicode(text, encoding);
    if (!bytes)
        qFatal("fixture text has no form in the encoding");
    return *bytes;
}

// The file's bytes, and the document the editor builds from them line by line.
QByteArray fileBytes(const QList<Line>& lines, const TextFormat& format)
{
    QByteArray bytes = format.byteOrderMark
                           ? textcodec::byteOrderMarkOf(format.encoding).toByteArray()
                           : QByteArray();
    for (const Line& line : lines)
        bytes += encoded(line.text + QString::fromLatin1(line.end), format.encoding);
    return bytes;
}

void build(QTextDocument& document, const QList<Line>& lines, const TextFormat& format)
{
    memotext::DocumentBuilder builder(document, format);
    for (const Line& line : lines) {
        const QByteArray bytes = encoded(line.text, format.encoding);
        // In small parts, as a file is read, so characters are cut between them.
        for (qsizetype at = 0; at < bytes.size(); at += 7)
            builder.addToLine(
                QByteArrayView(bytes).sliced(at, std::min<qsizetype>(7, bytes.size() - at)));
        if (line.end.isEmpty())
            builder.endText();
        else
            builder.endLine(memotext::readLineEnd(line.end));
    }
    builder.flush();
}

} // namespace

class tst_MemoText : public QObject
{
    Q_OBJECT

private slots:
    void stepEncoderMatchesTheWholeDocument_data();
    void stepEncoderMatchesTheWholeDocument();
};

void tst_MemoText::stepEncoderMatchesTheWholeDocument_data()
{
    QTest::addColumn<TextFormat>("format");
    QTest::addColumn<bool>("beyondTheBmp");
    QTest::addRow("UTF-8") << TextFormat{TextEncoding::utf8, false, LineEnd::lineFeed} << true;
    QTest::addRow("UTF-8 with a mark")
        << TextFormat{TextEncoding::utf8, true, LineEnd::carriageReturn} << true;
    QTest::addRow("UTF-16 LE") << TextFormat{TextEncoding::utf16le, true, LineEnd::carriageReturn}
                               << true;
    QTest::addRow("UTF-16 BE") << TextFormat{TextEncoding::utf16be, true, LineEnd::lineFeed}
                               << true;
    QTest::addRow("EUC-JP") << TextFormat{TextEncoding::eucJp, false, LineEnd::lineFeed} << false;
    QTest::addRow("Shift-JIS") << TextFormat{TextEncoding::shiftJis, false, LineEnd::carriageReturn}
                               << false;
}

void tst_MemoText::stepEncoderMatchesTheWholeDocument()
{
    // A step that ended between the halves of a character beyond the BMP, inside a line end or
    // at a piece's mark would write other bytes than the whole document; every small budget
    // puts a step's end at each of those places.
    QFETCH(TextFormat, format);
    QFETCH(bool, beyondTheBmp);
    const QString rare = beyondTheBmp ? QStringLiteral("𠮷") : QStringLiteral("吉");
    QString longLine;
    while (longLine.size() < memotext::longestPiece + 40)
        longLine += rare + QStringLiteral("野家 ");
    const QList<Line> lines{{rare + rare + QStringLiteral("a"), "\r\n"},
                            {QStringLiteral("りんご"), "\n"},
                            {longLine, "\r"},
                            {QString(), "\r\n"},
                            {rare + QStringLiteral("end"), {}}};
    QTextDocument document;
    build(document, lines, format);
    const QByteArray file = fileBytes(lines, format);
    const auto whole = memotext::documentBytes(document, format);
    QVERIFY(std::holds_alternative<QByteArray>(whole));
    // Unedited, the document gives back the file.
    QCOMPARE(std::get<QByteArray>(whole), file);

    for (qsizetype budget = 1; budget <= 12; ++budget) {
        memotext::DocumentEncoder encoder(document, format);
        int steps = 0;
        while (encoder.encodeSome(budget))
            ++steps;
        QVERIFY2(!encoder.failed(), qPrintable(QStringLiteral("budget %1").arg(budget)));
        QVERIFY(steps > 1);
        QCOMPARE(encoder.takeBytes(), file);
    }
}

QTEST_MAIN(tst_MemoText)
#include "tst_MemoText.moc"
