#include "runtime/IoFailure.h"
#include "runtime/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(LineBreaks)

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void readsLinesByTheRunTimesRules_data();
    void readsLinesByTheRunTimesRules();
    void lineEndSplitAcrossBufferEdge();
    void readsLinesByTheirBreaks_data();
    void readsLinesByTheirBreaks();
    void detectFormatPassesOverTheMark();
    void writesLinesWithTheirLineEnd();
    void openFailuresCarryTheRunTimeCode_data();
    void openFailuresCarryTheRunTimeCode();
    void appendCutsAtEndOfFileByteInTheTail_data();
    void appendCutsAtEndOfFileByteInTheTail();
    void rewriteEmptiesTheFile();
    void fullDiskIsReportedOnClose();
    void errnoWithoutCodeShowsItsOwnNumber();

private:
    QString write(const QByteArray& bytes);
    QTemporaryDir dir;
    int counter = 0;
};

QString TestTextFile::write(const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(++counter));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

static QList<QByteArray> readAll(const QString& path,
                                 LineBreaks breaks = LineBreaks::carriageReturn,
                                 bool stopsAtEndOfFileByte = true)
{
    TextFile file;
    file.assign(path);
    file.reset();
    file.setLineBreaks(breaks);
    file.setStopsAtEndOfFileByte(stopsAtEndOfFileByte);
    QList<QByteArray> lines;
    while (!file.eof())
        lines << file.readLine();
    // Reading at the end gives an empty line, not a failure.
    if (!file.readLine().isEmpty())
        qFatal("read past the end gave text");
    file.close();
    return lines;
}

void TestTextFile::readsLinesByTheRunTimesRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::addRow("empty") << QByteArray() << L{};
    QTest::addRow("eof byte first") << QByteArray("\x1a"
                                                  "abc\r\n")
                                    << L{};
    QTest::addRow("crlf") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::addRow("lone cr") << QByteArray("a\rb\r") << L{"a", "b"};
    QTest::addRow("lone lf is a character") << QByteArray("a\nb\n") << L{"a\nb\n"};
    QTest::addRow("lf cr is cr ending after lf") << QByteArray("a\n\rb") << L{"a\n", "b"};
    QTest::addRow("no final line end") << QByteArray("a\r\nlast") << L{"a", "last"};
    QTest::addRow("blank lines count") << QByteArray("a\r\n\r\n\r\n") << L{"a", "", ""};
    QTest::addRow("eof byte mid line") << QByteArray("ab\x1a"
                                                     "cd\r\nef\r\n")
                                       << L{"ab"};
    QTest::addRow("nothing trimmed") << QByteArray(" a \t\r\n") << L{" a \t"};
    QTest::addRow("byte order mark kept") << QByteArray("\xef\xbb\xbf"
                                                        "a\r\n")
                                          << L{"\xef\xbb\xbf"
                                               "a"};
    QTest::addRow("long line") << QByteArray(100000, 'x') << L{QByteArray(100000, 'x')};
}

void TestTextFile::readsLinesByTheRunTimesRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(readAll(write(bytes)), lines);
}

void TestTextFile::lineEndSplitAcrossBufferEdge()
{
    // The reader works in 64 KiB chunks: a CR as the chunk's last byte with its LF in the
    // next chunk is still one line end.
    QByteArray bytes(64 * 1024 - 1, 'a');
    bytes += "\r\nb";
    QCOMPARE(readAll(write(bytes)), (QList<QByteArray>{QByteArray(64 * 1024 - 1, 'a'), "b"}));
}

void TestTextFile::readsLinesByTheirBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LineBreaks>("breaks");
    QTest::addColumn<bool>("stopsAtEndOfFileByte");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    const auto any = LineBreaks::any;
    const auto lf = LineBreaks::lineFeed;
    QTest::addRow("any: LF") << QByteArray("a\nb\n") << any << true << L{"a", "b"};
    QTest::addRow("any: CR LF") << QByteArray("a\r\nb\r\n") << any << true << L{"a", "b"};
    QTest::addRow("any: lone CR") << QByteArray("a\rb") << any << true << L{"a", "b"};
    QTest::addRow("any: mixed") << QByteArray("a\nb\r\nc\rd") << any << true
                                << L{"a", "b", "c", "d"};
    QTest::addRow("any: LF CR is two ends")
        << QByteArray("a\n\rb") << any << true << L{"a", "", "b"};
    QTest::addRow("any: 0x1A still ends the file") << QByteArray("a\nb\x1a"
                                                                 "c\n")
                                                   << any << true << L{"a", "b"};
    QTest::addRow("LF: a CR is text")
        << QByteArray("a\r\nb\rc\n") << lf << true << L{"a\r", "b\rc"};
    QTest::addRow("0x1A kept with what follows") << QByteArray("a\r\nb\x1a"
                                                               "c\r\nd")
                                                 << LineBreaks::carriageReturn << false
                                                 << L{"a",
                                                      "b\x1a"
                                                      "c",
                                                      "d"};
    QByteArray edge(64 * 1024 - 1, 'a');
    QTest::addRow("LF as the first byte of the next chunk")
        << edge + "\nb" << any << true << L{edge, "b"};
}

void TestTextFile::readsLinesByTheirBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(LineBreaks, breaks);
    QFETCH(bool, stopsAtEndOfFileByte);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(readAll(write(bytes), breaks, stopsAtEndOfFileByte), lines);
}

void TestTextFile::detectFormatPassesOverTheMark()
{
    TextFile file;
    file.assign(write("\xef\xbb\xbf"
                      "caf\xc3\xa9\nx\n"));
    file.reset();
    const DetectedFormat format = file.detectFormat();
    QCOMPARE(format.encoding, TextEncoding::utf8);
    QVERIFY(format.byteOrderMark);
    QCOMPARE(format.lineEnd, std::optional<LineEnd>(LineEnd::lineFeed));
    file.setLineBreaks(LineBreaks::lineFeed);
    QCOMPARE(file.readLine(), QByteArray("caf\xc3\xa9"));
    QCOMPARE(file.readLine(), QByteArray("x"));
    QVERIFY(file.eof());
    file.close();
}

void TestTextFile::writesLinesWithTheirLineEnd()
{
    const QString path = write("old\n");
    TextFile file;
    file.assign(path);
    file.append();
    file.setLineEnd(LineEnd::lineFeed);
    file.writeLine("new");
    file.close();
    // A new name goes back to the run time's CR LF.
    file.assign(path);
    file.append();
    file.writeLine("crlf");
    file.close();
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("old\nnew\ncrlf\r\n"));
}

void TestTextFile::openFailuresCarryTheRunTimeCode_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addRow("missing file") << dir.filePath("nothing.txt") << 2
                                  << QStringLiteral("ファイルが見つかりません");
    QTest::addRow("missing folder")
        << dir.filePath("nowhere/x.txt") << 2 << QStringLiteral("ファイルが見つかりません");
    QTest::addRow("folder as file")
        << dir.path() << 5 << QStringLiteral("ファイルへのアクセスが拒否されました");
    QTest::addRow("file as folder")
        << write("x") + QStringLiteral("/below.txt") << 3 << QStringLiteral("不正なファイル名です");
    QTest::addRow("empty name") << QString() << 3 << QStringLiteral("不正なファイル名です");
    QTest::addRow("name too long")
        << dir.filePath(QString(300, 'n')) << 3 << QStringLiteral("不正なファイル名です");
}

void TestTextFile::openFailuresCarryTheRunTimeCode()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(QString, text);
    TextFile file;
    file.assign(path);
    try {
        file.reset();
        QFAIL("opened");
    } catch (const IoFailure& failure) {
        QCOMPARE(failure.code(), code);
        QCOMPARE(failure.text(), text);
    }
    QVERIFY(!file.isOpen());
}

void TestTextFile::appendCutsAtEndOfFileByteInTheTail_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addRow("no eof byte") << QByteArray("old\r\n") << QByteArray("old\r\nnew\r\n");
    QTest::addRow("eof byte at end") << QByteArray("old\r\n\x1a") << QByteArray("old\r\nnew\r\n");
    QTest::addRow("first of two in the tail") << QByteArray("old\r\n\x1a"
                                                            "junk\x1a")
                                              << QByteArray("old\r\nnew\r\n");
    const QByteArray head(200, 'h');
    QTest::addRow("eof byte before the last 128 bytes stays")
        << QByteArray("\x1a") + head << QByteArray("\x1a") + head + "new\r\n";
    QTest::addRow("eof byte exactly 128 from the end")
        << QByteArray(10, 'a') + "\x1a" + QByteArray(127, 'b') << QByteArray(10, 'a') + "new\r\n";
}

void TestTextFile::appendCutsAtEndOfFileByteInTheTail()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = write(before);
    TextFile file;
    file.assign(path);
    file.append();
    file.writeLine("new");
    file.close();
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), after);
}

void TestTextFile::rewriteEmptiesTheFile()
{
    const QString path = write("a long old text\r\n");
    TextFile file;
    file.assign(path);
    file.rewrite();
    file.writeLine("x");
    file.close();
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("x\r\n"));
}

void TestTextFile::fullDiskIsReportedOnClose()
{
    TextFile file;
    file.assign(QStringLiteral("/dev/full"));
    file.append();
    file.writeLine("line");
    try {
        file.close();
        QFAIL("a full disk was reported as success");
    } catch (const IoFailure& failure) {
        QCOMPARE(failure.code(), 101);
        QCOMPARE(failure.text(), QStringLiteral("ディスクがいっぱいです"));
    }
    QVERIFY(!file.isOpen());
}

void TestTextFile::errnoWithoutCodeShowsItsOwnNumber()
{
    // EIO is 5 here, the run time's code for "access denied": it must not be read as that.
    const IoFailure failure = IoFailure::fromErrno(EIO);
    QCOMPARE(failure.text(), QStringLiteral("I/O エラー (%1)").arg(EIO));
    QCOMPARE(IoFailure(106).text(), QStringLiteral("入力値が数値ではありません"));
    QCOMPARE(IoFailure(100).text(), QStringLiteral("ファイルの末尾以降を読み込みました"));
    QCOMPARE(IoFailure::fromErrno(ENOSPC).code(), 101);
    QCOMPARE(IoFailure::fromErrno(EMFILE).code(), 4);
    QCOMPARE(IoFailure::fromErrno(EROFS).code(), 5);
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_TextFile.moc"
