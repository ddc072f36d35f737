// The dictionaries as the editor and the drill use them: the first look-up (the index read and
// sorted, the data file's header read, on the loading thread), later look-ups (median and worst
// over 1,000 words), the memory the loaded dictionary adds, and pronunciations for 1,000 words
// from flite's lexicon. Goals: first ≤ 50 ms, later ≤ 1 ms, ≤ 12 MB added.
#include "BenchSupport.h"
#include "devices/FliteLexicon.h"
#include "dictionary/Arpabet.h"
#include "dictionary/Dictionary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <vector>

namespace {

// Resident memory of this process in kB.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// 1,000 headwords spread over the whole index, as a learner's lists would be.
QStringList wordsOfIndex(const QString& path, int count)
{
    QFile index(path);
    if (!index.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = index.readAll().split('\n');
    QStringList words;
    const qsizetype step = std::max<qsizetype>(1, lines.size() / count);
    for (qsizetype i = 0; i < lines.size() && words.size() < count; i += step) {
        const QByteArray word = lines[i].left(lines[i].indexOf('\t'));
        if (!word.isEmpty() && !word.startsWith("00database"))
            words << QString::fromUtf8(word);
    }
    return words;
}

double milliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

void measureDictionary(const char* name, dictionary::Dictionary& dictionary, bool english,
                       const QStringList& words)
{
    const long before = residentKilobytes();
    QElapsedTimer clock;
    clock.start();
    const int found = english ? int(dictionary.lookUp(QStringLiteral("apple")).size())
                              : int(dictionary.meanings(QStringLiteral("大きい")).size());
    const double first = milliseconds(clock);
    const long after = residentKilobytes();

    std::vector<double> times;
    int hits = 0;
    for (const QString& word : words) {
        clock.restart();
        const bool hit =
            english ? !dictionary.lookUp(word).isEmpty() : !dictionary.meanings(word).isEmpty();
        times.push_back(milliseconds(clock));
        hits += hit ? 1 : 0;
    }
    std::printf("%s\n", name);
    std::printf("  first look-up (loaded):     %8.2f ms (%d found)\n", first, found);
    std::printf("  later look-ups, median:     %8.3f ms\n", bench::median(times));
    std::printf("  later look-ups, worst:      %8.3f ms (%zu words, %d found)\n",
                *std::max_element(times.begin(), times.end()), times.size(), hits);
    std::printf("  memory added:               %8.1f MB\n", double(after - before) / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    dictionary::Dictionary& english = dictionary::Dictionary::englishJapanese();
    dictionary::Dictionary& japanese = dictionary::Dictionary::japaneseEnglish();
    if (!english.isInstalled()) {
        std::fprintf(stderr, "%s is not installed\n", qPrintable(english.packageName()));
        return 1;
    }
    const QStringList englishWords =
        wordsOfIndex(QStringLiteral("/usr/share/dictd/freedict-eng-jpn.index"), 1000);
    measureDictionary("English-Japanese (dict-freedict-eng-jpn)", english, true, englishWords);
    if (japanese.isInstalled())
        measureDictionary(
            "Japanese-English (dict-freedict-jpn-eng)", japanese, false,
            wordsOfIndex(QStringLiteral("/usr/share/dictd/freedict-jpn-eng.index"), 1000));

    // flite's lexicon: loaded at the first word, then one look-up and conversion per word.
    QElapsedTimer clock;
    clock.start();
    const QString apple = dictionary::arpabetToIpa(flitelexicon::phones(QStringLiteral("apple")));
    const double loading = milliseconds(clock);
    std::vector<double> times;
    int converted = 0;
    for (const QString& word : englishWords) {
        clock.restart();
        converted += dictionary::arpabetToIpa(flitelexicon::phones(word)).isEmpty() ? 0 : 1;
        times.push_back(milliseconds(clock));
    }
    double total = 0;
    for (const double t : times)
        total += t;
    std::printf("Pronunciation from flite's lexicon (apple: /%s/)\n", qPrintable(apple));
    std::printf("  first word (library loaded):%8.2f ms\n", loading);
    std::printf("  1,000 words:                %8.2f ms (median %.3f, worst %.3f; %d in IPA)\n",
                total, bench::median(times), *std::max_element(times.begin(), times.end()),
                converted);
    return 0;
}
