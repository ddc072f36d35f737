// How long the history beside a word list takes at the end of a drill: read whole, every pair
// of the drill recorded, written whole through a temporary file. For a list of 100 pairs drilled
// in both directions (200 lines), to set against a frame of 16 ms; and for a history at the size
// past which it is no longer read (16 MB), which must still take well under a second.
#include "BenchSupport.h"
#include "text/FileReplace.h"
#include "record/WordHistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

QByteArray historyOf(int pairs)
{
    QByteArray bytes = wordhistory::headerLine() + '\n';
    for (int i = 0; i < pairs; ++i)
        for (const char* direction : {"英和", "和英"})
            bytes += "word " + QByteArray::number(i) + "\t単語 " + QByteArray::number(i) + '\t' +
                     direction + "\t3\t4\t1\t2027-03-01\t2027-03-05\n";
    return bytes;
}

struct Figures
{
    double read = 0;
    double record = 0;
    // Through a temporary file put in the old one's place once it is on the disk.
    double write = 0;
};

Figures endOfDrill(const QString& path, int pairsDrilled)
{
    QElapsedTimer clock;
    clock.start();
    wordhistory::ReadResult read = wordhistory::readFile(path);
    Figures figures;
    figures.read = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    std::vector<wordhistory::Outcome> outcomes;
    for (int i = 0; i < pairsDrilled; ++i)
        outcomes.push_back(
            {QStringLiteral("word %1").arg(i), QStringLiteral("単語 %1").arg(i), i % 3 != 0});
    read.history.recordDrill(wordhistory::Direction::japaneseToEnglish, outcomes,
                             QDate(2027, 3, 10));
    const QByteArray bytes = read.history.toBytes();
    figures.record = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    if (replaceFileContents(path, bytes) != FileWriteOutcome::written)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    figures.write = double(clock.nsecsElapsed()) / 1e6;
    return figures;
}

void measure(const char* what, const QByteArray& bytes, int pairsDrilled, int runs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.hst"));
    std::vector<double> reads, records, writes;
    for (int i = 0; i < runs; ++i) {
        if (!bench::writeFixture(path, bytes))
            return;
        const Figures f = endOfDrill(path, pairsDrilled);
        reads.push_back(f.read);
        records.push_back(f.record);
        writes.push_back(f.write);
    }
    std::printf("%-38s read %7.2f ms, record %7.2f ms, write %7.2f ms (median of %d)\n", what,
                bench::median(reads), bench::median(records), bench::median(writes), runs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    measure("100 pairs, both directions (12 KB)", historyOf(100), 100, 50);
    QByteArray large = historyOf(1);
    const QByteArray filler = historyOf(20000).mid(wordhistory::headerLine().size() + 1);
    while (large.size() + filler.size() <= wordhistory::largestFile)
        large += filler;
    measure(qPrintable(QStringLiteral("largest history read (%1 MB)").arg(large.size() >> 20)),
            large, 100, 5);
    return 0;
}
