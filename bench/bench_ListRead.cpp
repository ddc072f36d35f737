// How long reading a word list holds the program, and the memory it takes at its peak: lists of
// 1, 4 and 16 MB (the largest the drill reads), read from the disk and through the readers as the
// drill reads them. Goal: 16 MB in at most a second and at most four times the file's size.
#include "BenchSupport.h"
#include "text/SjisText.h"
#include "wordlists/ListReaders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Kilobytes of resident memory from /proc/self/status: "VmRSS" now, "VmHWM" the peak.
long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

// Starts a new peak from what is resident now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Whole pairs in the list's own shape, as many as the size holds.
QByteArray listOf(qsizetype size, const QByteArray& english, const QByteArray& between,
                  const QByteArray& japanese, const QByteArray& end)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0;; ++i) {
        const QByteArray pair =
            english + QByteArray::number(i) + between + japanese + QByteArray::number(i) + end;
        if (bytes.size() + pair.size() > size)
            return bytes;
        bytes += pair;
    }
}

void measure(const char* kind, const QString& name, const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!bench::writeFixture(path, bytes))
        return;
    std::vector<double> times;
    long peak = 0;
    std::size_t pairs = 0;
    for (int run = 0; run < 3; ++run) {
        resetPeak();
        const long before = statusKilobytes("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const wordlists::WordList list = wordlists::readWordList({path, file.readAll()});
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        pairs = list.pairs.size();
        peak = std::max(peak, statusKilobytes("VmHWM:") - before);
    }
    const double megabytes = double(bytes.size()) / (1024 * 1024);
    std::printf("%-22s %5.1f MB: %8.1f ms (median of 3), peak %7.1f MB (%.1f x the file), "
                "%zu pairs\n",
                kind, megabytes, bench::median(times), double(peak) / 1024,
                double(peak) / 1024 / megabytes, pairs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray neko = sjis::fromUtf8Literal("ねこ");
    for (const qsizetype megabytes : {1, 4, 16}) {
        const qsizetype size = megabytes * 1024 * 1024;
        measure("two lines, Shift-JIS", QStringLiteral("words.txt"),
                listOf(size, "cat", "\r\n", neko, "\r\n"));
        measure("tab pairs, UTF-8", QStringLiteral("words.txt"),
                listOf(size, "cat", "\t", "ねこ", "\n"));
        measure("CSV, UTF-8", QStringLiteral("words.csv"),
                listOf(size, "\"cat", "\",", "ねこ", "\r\n"));
    }
    std::printf("lists above %lld MB are refused before they are read\n",
                static_cast<long long>(wordlists::largestList / (1024 * 1024)));
    return 0;
}
