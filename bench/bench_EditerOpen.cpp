// How long the editor takes to open and save large word lists, and how much memory it needs for
// them, next to what Qt itself needs to show the same text in a bare text area: a 20 MB Shift-JIS
// list of CR LF lines, a 20 MB UTF-8 list of LF lines (its encoding found out from its bytes on
// the way), a 200 MB Shift-JIS list, and one line of 50 MB without a line end.
//
// Each figure comes from a process of its own, so that its peak memory is its own; a process
// that only shows the windows gives the memory every run needs before any text, which is taken
// off to give what the text needs. The longest time the window did not answer is the longest
// gap between the turns of its event loop while the text went in.
#include "BenchSupport.h"
#include "editor/Editer.h"
#include "text/MemoText.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int lineBytes = 50; // with its line end: 400,000 lines make 20 MB

QByteArray wordList(int lineCount, TextEncoding encoding, const QByteArray& lineEnd)
{
    const QByteArray japanese =
        *textcodec::fromUnicode(QStringLiteral("りんご、林檎の実（名詞）"), encoding);
    QByteArray bytes;
    bytes.reserve(qsizetype(lineCount) * lineBytes);
    for (int i = 0; i < lineCount; ++i) {
        QByteArray line = (i % 2 == 0) ? "apple number " + QByteArray::number(i) : japanese;
        line = line.leftJustified(lineBytes - 2, ' ');
        bytes += line + lineEnd;
    }
    return bytes;
}

QByteArray oneLongLine(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size)
        bytes += "apple pear grape ";
    bytes.truncate(size);
    return bytes;
}

// The peak resident memory of this process image. Not getrusage's: Linux carries the figure of
// the process that forked it, the benchmark's own with all its fixtures, over to the child.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void settle(QWidget* shown)
{
    QCoreApplication::processEvents();
    shown->repaint();
}

// The longest stretch between two turns of the event loop while it runs.
class AnswerWatch
{
public:
    AnswerWatch()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout,
                         [this] { longest = std::max(longest, sinceLast.restart()); });
    }
    void start()
    {
        longest = 0;
        sinceLast.start();
        timer.start();
    }
    qint64 stop()
    {
        longest = std::max(longest, sinceLast.elapsed());
        timer.stop();
        return longest;
    }

private:
    QTimer timer;
    QElapsedTimer sinceLast;
    qint64 longest = 0;
};

// The text as the editor's reading rules give it, one line after the other with its line end,
// for a bare text area to show.
QString textOf(const QByteArray& bytes, TextEncoding encoding, char lineEnd)
{
    QString text;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf(lineEnd, start);
        if (end < 0)
            end = bytes.size();
        text += memotext::lineForDisplay(bytes.mid(start, end - start), encoding);
        text += QLatin1Char('\n');
        start = end + 1;
        if (lineEnd == '\r' && start < bytes.size() && bytes.at(start) == '\n')
            ++start;
    }
    return text;
}

// The file's bytes as a save of the unedited text writes them: a last line without a line end
// gets one.
QByteArray savedHash(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    if (file.size() > 0 && file.seek(file.size() - 1) && file.peek(1) != "\n")
        hash.addData("\r\n");
    return hash.result();
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

// One measurement in this process: prints "time_ms longest_wait_ms save_ms peak_MB".
int measure(const QString& what, const QString& path, TextEncoding encoding, char lineEnd)
{
    TFormEdit editor;
    editor.show();
    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.setFont(editor.Memo1->font());
    bare.resize(editor.Memo1->size());
    bare.show();
    settle(&editor);
    settle(&bare);

    AnswerWatch watch;
    QElapsedTimer clock;
    double took = 0;
    double save = 0;
    // The peak of the Open alone; the save that follows needs memory of its own.
    double peak = 0;
    qint64 longestWait = 0;
    if (what == QLatin1String("bare")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QString text = textOf(file.readAll(), encoding, lineEnd);
        watch.start();
        clock.start();
        bare.setPlainText(text);
        settle(&bare);
        took = clock.nsecsElapsed() / 1e6;
        longestWait = watch.stop();
    } else if (what == QLatin1String("editor")) {
        editor.OpenDialog1->setDirectory(QFileInfo(path).absolutePath());
        QObject::connect(
            editor.OpenDialog1, &QDialog::accepted, &editor,
            [&] {
                watch.start();
                clock.start();
            },
            Qt::SingleShotConnection);
        QTimer::singleShot(0, editor.OpenDialog1, [&] {
            editor.OpenDialog1->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(path);
            QMetaObject::invokeMethod(editor.OpenDialog1, "accept");
        });
        const QByteArray before = savedHash(path);
        editor.OpenMenu->trigger();
        settle(&editor);
        took = clock.nsecsElapsed() / 1e6;
        longestWait = watch.stop();
        peak = peakMegabytes();

        clock.start();
        editor.OverWriteMenu->trigger();
        save = clock.nsecsElapsed() / 1e6;
        if (fileHash(path) != before) {
            std::fprintf(stderr, "save changed the file\n");
            return 1;
        }
    }
    std::printf("%.1f %lld %.1f %.1f\n", took, longestWait, save,
                peak > 0 ? peak : peakMegabytes());
    return 0;
}

struct Run
{
    double time = 0;
    qint64 longestWait = 0;
    double save = 0;
    double peak = 0;
};

bool runChild(const QString& what, const QString& path, TextEncoding encoding, char lineEnd,
              Run& run)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), what, path,
                 encoding == TextEncoding::utf8 ? QStringLiteral("utf8") : QStringLiteral("sjis"),
                 lineEnd == '\n' ? QStringLiteral("lf") : QStringLiteral("cr")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 4)
        return false;
    run = {fields[0].toDouble(), fields[1].toLongLong(), fields[2].toDouble(),
           fields[3].toDouble()};
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 6 && arguments[1] == QLatin1String("--measure"))
        return measure(arguments[2], arguments[3],
                       arguments[4] == QLatin1String("utf8") ? TextEncoding::utf8
                                                             : TextEncoding::shiftJis,
                       arguments[5] == QLatin1String("lf") ? '\n' : '\r');

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    Run baseline;
    if (!runChild(QStringLiteral("none"), path, TextEncoding::shiftJis, '\r', baseline))
        return 1;
    std::printf("Peak memory of a run that only shows the windows: %.0f MB\n", baseline.peak);

    const struct
    {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
        char lineEnd;
        int runs;
    } lists[] = {
        {"Shift-JIS, CR LF, 400,000 lines", wordList(400000, TextEncoding::shiftJis, "\r\n"),
         TextEncoding::shiftJis, '\r', 3},
        {"UTF-8, LF, 400,000 lines", wordList(400000, TextEncoding::utf8, "\n"), TextEncoding::utf8,
         '\n', 3},
        {"Shift-JIS, CR LF, 4,000,000 lines", wordList(4000000, TextEncoding::shiftJis, "\r\n"),
         TextEncoding::shiftJis, '\r', 1},
        {"one line without a line end", oneLongLine(50 * 1000 * 1000), TextEncoding::shiftJis, '\r',
         1},
    };
    for (const auto& list : lists) {
        if (!bench::writeFixture(path, list.bytes))
            return 1;
        std::vector<double> bareTimes, openTimes, saveTimes, barePeaks, openPeaks;
        std::vector<double> bareWaits, openWaits;
        for (int i = 0; i < list.runs; ++i) {
            Run bare, open;
            if (!runChild(QStringLiteral("bare"), path, list.encoding, list.lineEnd, bare) ||
                !runChild(QStringLiteral("editor"), path, list.encoding, list.lineEnd, open))
                return 1;
            bareTimes.push_back(bare.time);
            barePeaks.push_back(bare.peak);
            bareWaits.push_back(double(bare.longestWait));
            openTimes.push_back(open.time);
            openPeaks.push_back(open.peak);
            openWaits.push_back(double(open.longestWait));
            saveTimes.push_back(open.save);
        }
        const double bareTime = bench::median(bareTimes);
        const double openTime = bench::median(openTimes);
        const double barePeak = bench::median(barePeaks);
        const double openPeak = bench::median(openPeaks);
        const double bareNeeds = barePeak - baseline.peak;
        const double openNeeds = openPeak - baseline.peak;
        std::printf("%s: %.1f MB (median of %d runs)\n", list.name, list.bytes.size() / 1e6,
                    list.runs);
        std::printf("  bare QPlainTextEdit::setPlainText: %9.1f ms, peak %6.0f MB (%6.0f MB for "
                    "the text), window held %6.0f ms\n",
                    bareTime, barePeak, bareNeeds, bench::median(bareWaits));
        std::printf("  editor Open:                       %9.1f ms, peak %6.0f MB (%6.0f MB for "
                    "the text), window held %6.0f ms\n",
                    openTime, openPeak, openNeeds, bench::median(openWaits));
        std::printf("  ratio Open / setPlainText: time %.2f, memory for the text %.2f (target "
                    "1.5 at most)\n",
                    openTime / bareTime, openNeeds / bareNeeds);
        std::printf("  editor Overwrite save:             %9.1f ms (the file unchanged)\n",
                    bench::median(saveTimes));
    }
    return 0;
}
