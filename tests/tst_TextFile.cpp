/*
 * Tests TextFile, the line reader and writer, against real files made in a temporary folder. Each
 * fixture gets a fresh numbered name from write(), and a TextFile is driven in a fixed order:
 * assign a path, then reset, append or rewrite, then read or write lines, then close. Data-driven
 * slots pair raw bytes with the lines, line parts or failures expected. Other slots use named
 * pipes, /dev/full or a small tmpfs to bring about special-file and full-disk cases. Failures come
 * as IoFailure, with a numeric code and a Japanese text, or as Failure for a file that is not
 * regular.
 */
#include "text/IoFailure.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// readsLinesByTheirBreaks_data puts LineBreaks in a QTest column, and QTest can only carry a
// metatype-registered type there.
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
    void linePartsStopAtTheLimit_data();
    void linePartsStopAtTheLimit();
    void detectFormatPassesOverTheMark();
    void writesLinesWithTheirLineEnd();
    void openFailuresCarryTheRunTimeCode_data();
    void openFailuresCarryTheRunTimeCode();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void pipeIsNeverOpened();
    void appendCutsAtEndOfFileByteInTheTail_data();
    void appendCutsAtEndOfFileByteInTheTail();
    void rewriteEmptiesTheFile();
    void fullDiskIsReportedOnClose();
    void lineCutOffByAFullDiskIsTakenBack_data();
    void lineCutOffByAFullDiskIsTakenBack();
    void errnoWithoutCodeShowsItsOwnNumber();

private:
    // Each call writes a new file, f1.txt, f2.txt and so on, so rows of one data-driven slot never
    // read a fixture left by another.
    QString write(const QByteArray& bytes);
    QTemporaryDir dir;
    // Shared by write(), the pipe names and the tmpfs folder names, so no two of them clash within
    // one run.
    int counter = 0;
};

QString TestTextFile::write(const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(++counter));
    QFile file(path);
    // A fixture that cannot be written leaves nothing to test, so the whole run stops instead of
    // one row failing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

// The defaults, CR line breaks and stopping at 0x1A, are the ones readsLinesByTheRunTimesRules
// expects.
static QList<QByteArray> readAll(const QString& path,
                                 LineBreaks breaks = LineBreaks::carriageReturn,
                                 bool stopsAtEndOfFileByte = true)
{
    TextFile file;
    file.assign(path);
    // reset is the call that opens for reading; line-break and 0x1A settings are applied after it
    // and before the first readLine.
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
    // Nothing is read at all: the 0x1A ends the file before the line that follows it.
    QTest::addRow("eof byte first") << QByteArray("\x1a"
                                                  "abc\r\n")
                                    << L{};
    QTest::addRow("crlf") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::addRow("lone cr") << QByteArray("a\rb\r") << L{"a", "b"};
    // Under CR breaks an LF is ordinary text, so both LFs stay inside the one line.
    QTest::addRow("lone lf is a character") << QByteArray("a\nb\n") << L{"a\nb\n"};
    QTest::addRow("lf cr is cr ending after lf") << QByteArray("a\n\rb") << L{"a\n", "b"};
    QTest::addRow("no final line end") << QByteArray("a\r\nlast") << L{"a", "last"};
    // Three CR LF ends give "a" and two empty lines; no further empty line follows the last end.
    QTest::addRow("blank lines count") << QByteArray("a\r\n\r\n\r\n") << L{"a", "", ""};
    // The line is cut at the 0x1A and the rest of the file, line ends included, is ignored.
    QTest::addRow("eof byte mid line") << QByteArray("ab\x1a"
                                                     "cd\r\nef\r\n")
                                       << L{"ab"};
    QTest::addRow("nothing trimmed") << QByteArray(" a \t\r\n") << L{" a \t"};
    QTest::addRow("byte order mark kept") << QByteArray("\xef\xbb\xbf"
                                                        "a\r\n")
                                          << L{"\xef\xbb\xbf"
                                               "a"};
    // 100000 bytes with no line end run over more than one 64 KiB chunk and still come back as one
    // line.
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
    // Under any, LF and CR are separate ends, so an empty line lies between them; only CR then LF
    // counts as one end.
    QTest::addRow("any: LF CR is two ends")
        << QByteArray("a\n\rb") << any << true << L{"a", "", "b"};
    QTest::addRow("any: 0x1A still ends the file") << QByteArray("a\nb\x1a"
                                                                 "c\n")
                                                   << any << true << L{"a", "b"};
    // Under lineFeed a CR is text: it stays at the end of "a\r" and inside "b\rc".
    QTest::addRow("LF: a CR is text")
        << QByteArray("a\r\nb\rc\n") << lf << true << L{"a\r", "b\rc"};
    // With stopping at 0x1A turned off, the byte is plain text and the lines after it are read.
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

void TestTextFile::linePartsStopAtTheLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");
    // Each part, with "|" after a part that ends its line.
    QTest::addColumn<QByteArray>("parts");
    QTest::addRow("short lines") << QByteArray("ab\r\ncd") << 4 << QByteArray("ab|cd|");
    // With a limit of 3, "abcdefg" comes back as abc, def and g, and only g reports the line
    // ended.
    QTest::addRow("long line") << QByteArray("abcdefg\r\nh") << 3 << QByteArray("abc def g|h|");
    // A line exactly as long as the limit learns its end from the next, empty part.
    QTest::addRow("limit at the line end") << QByteArray("abc\r\nd") << 3 << QByteArray("abc |d|");
    // The four bytes fill the limit, so the CR LF arrives as a following empty part that ends the
    // line.
    QTest::addRow("CR LF across parts") << QByteArray("abcd\r\n") << 4 << QByteArray("abcd |");
    QByteArray chunk(64 * 1024, 'x');
    // The limit is 65537: the 65536 x bytes plus y fill the first part, and z ends the line in the
    // next.
    QTest::addRow("across the reader's chunks") << chunk + "yz\r\n"
                                                << 64 * 1024 + 1 << chunk + "y z|";
}

void TestTextFile::linePartsStopAtTheLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(QByteArray, parts);
    TextFile file;
    file.assign(write(bytes));
    file.reset();
    // size() gives the whole byte count right after reset, before any read.
    QCOMPARE(file.size(), bytes.size());
    QByteArray seen;
    while (!file.eof()) {
        bool lineEnded = false;
        seen += file.readLinePart(limit, lineEnded);
        seen += lineEnded ? "|" : " ";
        // bytesRead never runs past the file size while parts are taken, and it equals the size
        // once eof is reached.
        QVERIFY(file.bytesRead() <= bytes.size());
    }
    QCOMPARE(file.bytesRead(), bytes.size());
    // The last line has no line end: what the file gives up to its end is all of it.
    if (seen.endsWith(' '))
        seen.back() = '|';
    QCOMPARE(seen, parts);
}

void TestTextFile::detectFormatPassesOverTheMark()
{
    TextFile file;
    file.assign(write("\xef\xbb\xbf"
                      "caf\xc3\xa9\nx\n"));
    file.reset();
    // detectFormat is called before the first read; the readLine after it gives the text without
    // the three mark bytes. Without detectFormat, readAll keeps them, as the byte-order-mark row
    // shows.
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
    // The line end is set after append and governs writeLine; the file's own LF ending is not
    // picked up by itself.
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
    // Each row names a path that cannot be opened and the code and text IoFailure must carry for
    // it.
    QTest::addRow("missing file") << dir.filePath("nothing.txt") << 2
                                  << QStringLiteral("ファイルが見つかりません");
    QTest::addRow("missing folder")
        << dir.filePath("nowhere/x.txt") << 2 << QStringLiteral("ファイルが見つかりません");
    QTest::addRow("folder as file")
        << dir.path() << 5 << QStringLiteral("ファイルへのアクセスが拒否されました");
    // A regular file used as a folder in the path gives code 3, not the code 2 of a missing
    // folder.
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
    // A failed reset leaves the file closed.
    QVERIFY(!file.isOpen());
}

void TestTextFile::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("path");
    // An empty path tells the test slot to make a named pipe itself, since its name depends on the
    // temporary folder.
    QTest::addRow("pipe") << QString();
    QTest::addRow("endless device") << QStringLiteral("/dev/zero");
    QTest::addRow("terminal") << QStringLiteral("/dev/tty");
}

void TestTextFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, path);
    // Opened for reading, a pipe waits for a writer; /dev/zero never ends.
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("pipe%1").arg(++counter));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    TextFile file;
    file.assign(path);
    try {
        file.reset();
        QFAIL("opened");
    } catch (const IoFailure&) {
        // An IoFailure for these paths fails the row; only a Failure with the not-regular text,
        // naming the assigned path, passes.
        QFAIL("not the failure for a file that is not a regular one");
    } catch (const Failure& failure) {
        QCOMPARE(failure.text(),
                 QStringLiteral("ファイル %1 は通常のファイルではないため開けません").arg(path));
    }
    QVERIFY(!file.isOpen());
}

// Whether the watched name was opened since the last call: an open of any kind, even one that
// would not block, is seen by inotify.
static bool wasOpened(int watcher)
{
    // Aligned for inotify_event so the cast below reads the event header's fields at a proper
    // boundary.
    alignas(inotify_event) char events[4096];
    bool opened = false;
    for (;;) {
        // The watcher is non-blocking, so once the queue is empty read returns -1 and the loop
        // ends; every pending event is consumed, and a later call sees only later opens.
        const ssize_t got = ::read(watcher, events, sizeof events);
        if (got <= 0)
            return opened;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opened = opened || (event->mask & IN_OPEN);
            // Each event is its header plus len bytes of name, so the step covers both to reach
            // the next event.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

void TestTextFile::pipeIsNeverOpened()
{
    // Refusing a pipe once open is not enough: opening one for reading may wait for a writer,
    // and a writer waiting on it goes on as if read. It is never opened at all.
    const QString path = dir.filePath(QStringLiteral("pipe%1").arg(++counter));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // IN_NONBLOCK lets wasOpened return at once when nothing has been queued instead of waiting
    // for an event.
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watcher >= 0);
    // The guard closes the watcher on every exit, including the early return of a failed QVERIFY.
    const auto closeWatcher = qScopeGuard([watcher] { ::close(watcher); });
    QVERIFY(::inotify_add_watch(watcher, QFile::encodeName(path).constData(), IN_OPEN) >= 0);

    TextFile file;
    file.assign(path);
    // reset must throw Failure for the pipe without opening it, which the empty IN_OPEN queue then
    // confirms.
    QVERIFY_THROWS_EXCEPTION(Failure, file.reset());
    QVERIFY(!wasOpened(watcher));

    // The watch does see an open: the check above could fail.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    ::close(reader);
    QVERIFY(wasOpened(watcher));
}

void TestTextFile::appendCutsAtEndOfFileByteInTheTail_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addRow("no eof byte") << QByteArray("old\r\n") << QByteArray("old\r\nnew\r\n");
    // An 0x1A at the very end is dropped before the new line, so the file reads as if it had none.
    QTest::addRow("eof byte at end") << QByteArray("old\r\n\x1a") << QByteArray("old\r\nnew\r\n");
    // The cut is made at the first 0x1A in the tail, which drops "junk" and the second 0x1A with
    // it.
    QTest::addRow("first of two in the tail") << QByteArray("old\r\n\x1a"
                                                            "junk\x1a")
                                              << QByteArray("old\r\nnew\r\n");
    const QByteArray head(200, 'h');
    // The 200 'h' bytes put the 0x1A 201 bytes from the end, out of the tail that is searched, so
    // it stays.
    QTest::addRow("eof byte before the last 128 bytes stays")
        << QByteArray("\x1a") + head << QByteArray("\x1a") + head + "new\r\n";
    // 10 + 1 + 127 = 138 bytes: the 0x1A is the 128th byte from the end, inside the window, so it
    // and everything after it go.
    QTest::addRow("eof byte exactly 128 from the end")
        << QByteArray(10, 'a') + "\x1a" + QByteArray(127, 'b') << QByteArray(10, 'a') + "new\r\n";
    // One byte further back it is out of the window: a window one byte wider must not pass.
    QTest::addRow("eof byte 129 from the end stays")
        << QByteArray(10, 'a') + "\x1a" + QByteArray(128, 'b')
        << QByteArray(10, 'a') + "\x1a" + QByteArray(128, 'b') + "new\r\n";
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
    // rewrite empties the file, so none of the longer old text is left after the new line.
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
    // Every write to /dev/full fails for lack of space; writeLine does not report it, and close
    // must.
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
    // Even a close that throws leaves the file closed.
    QVERIFY(!file.isOpen());
}

void TestTextFile::lineCutOffByAFullDiskIsTakenBack_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addRow("appended to a file with a few bytes of room") << true;
    QTest::addRow("written to a new file") << false;
}

void TestTextFile::lineCutOffByAFullDiskIsTakenBack()
{
    QFETCH(bool, existing);
    const QString folder = dir.filePath(QStringLiteral("small%1").arg(++counter));
    QVERIFY(QDir().mkdir(folder));
    // Mounting needs privileges; without them the row is skipped rather than failed.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("a small tmpfs needs root");
    // The guard unmounts on every exit, so the temporary folder can be removed afterwards.
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(folder).constData()); });
    // The file's last page has ten bytes of room, and no page is left beside it: the line's
    // first bytes fit, the rest does not.
    const QString path = folder + QStringLiteral("/score.scr");
    // 4086 'o' bytes plus 0x1A make 4087 bytes; once append cuts the 0x1A, 4086 remain and ten
    // bytes of the 4096-byte page are free.
    const QByteArray before = existing ? QByteArray(4096 - 10, 'o') + "\x1a" : QByteArray();
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    old.close();
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    // Blocks of 4096 bytes are written until a write or flush fails, which uses up every free page
    // of the 64k tmpfs.
    while (filler.write(block) == block.size() && filler.flush()) {
    }

    TextFile file;
    file.assign(path);
    if (existing)
        file.append();
    else
        file.rewrite();
    // The line's 33 bytes plus CR LF are more than the ten bytes of room, so only its start can
    // land before the disk is full.
    file.writeLine("1999/10/15 a line of thirty bytes");
    try {
        file.close();
        QFAIL("a full disk was reported as success");
    } catch (const IoFailure& failure) {
        QCOMPARE(failure.code(), 101);
    }
    QVERIFY(!file.isOpen());
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    // The old end-of-file byte is cut before anything is added; nothing of the line stays.
    QCOMPARE(check.readAll(), before.chopped(existing ? 1 : 0));
}

void TestTextFile::errnoWithoutCodeShowsItsOwnNumber()
{
    // EIO is 5 here, the run time's code for "access denied": it must not be read as that.
    const IoFailure failure = IoFailure::fromErrno(EIO);
    QCOMPARE(failure.text(), QStringLiteral("I/O エラー (%1)").arg(EIO));
    QCOMPARE(IoFailure(106).text(), QStringLiteral("入力値が数値ではありません"));
    QCOMPARE(IoFailure(100).text(), QStringLiteral("ファイルの末尾以降を読み込みました"));
    // ENOSPC maps to 101, the code the full-disk tests expect from close; EMFILE and EROFS map
    // onto codes 4 and 5.
    QCOMPARE(IoFailure::fromErrno(ENOSPC).code(), 101);
    QCOMPARE(IoFailure::fromErrno(EMFILE).code(), 4);
    QCOMPARE(IoFailure::fromErrno(EROFS).code(), 5);
}

// No QCoreApplication is created; the tests use only files and system calls.
QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_TextFile.moc"
