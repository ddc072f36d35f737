// Runs a fuzz target without libFuzzer, as the ordinary build's tests do: every input file in the
// folders given, then a fixed number of inputs made from them by small random changes, the same
// at every run. The properties the target checks stop the run as they would stop the fuzzer.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A fixed generator: the same changes at every run, so a failure is repeated by running again.
class Changes
{
public:
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return std::uint32_t(state >> 32);
    }
    std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : next() % n; }

    QByteArray change(QByteArray input, const QList<QByteArray>& seeds)
    {
        // Bytes the readers and converters care about most.
        static const char telling[] = {
            '\r',   '\n',   '\x1a', '\t',   '\x0c', '\x81', '\x87', '\xed', '\xee', '\xfa', '\xef',
            '\xbb', '\xbf', '\xe2', '\x80', '\xa9', '\xf0', '\xc3', '\xa0', '\xff', '\x40', 'a'};
        const int count = 1 + int(below(4));
        for (int k = 0; k < count; ++k) {
            const auto at = qsizetype(below(std::uint32_t(input.size() + 1)));
            switch (below(6)) {
            case 0:
                if (at < input.size())
                    input[at] = char(next());
                break;
            case 1:
                input.insert(at, telling[below(sizeof telling)]);
                break;
            case 2:
                input.remove(at, qsizetype(below(8)));
                break;
            case 3:
                input.insert(at, input.mid(qsizetype(below(std::uint32_t(input.size() + 1))),
                                           qsizetype(below(16))));
                break;
            case 4: {
                const QByteArray& other = seeds[qsizetype(below(std::uint32_t(seeds.size())))];
                input.insert(at, other.mid(qsizetype(below(std::uint32_t(other.size() + 1))),
                                           qsizetype(below(64))));
                break;
            }
            default:
                if (at < input.size())
                    input[at] = telling[below(sizeof telling)];
            }
        }
        return input;
    }

private:
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
};

// The input being run, kept where a failing property's abort can still reach it.
const QByteArray* current = nullptr;

void keepFailingInput(int)
{
    // Only calls that are safe in a signal handler: the input goes to a file named as libFuzzer
    // names its own, and the run ends as the abort meant.
    const char name[] = "crash-input";
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && current) {
        const ssize_t written = ::write(fd, current->constData(), size_t(current->size()));
        Q_UNUSED(written);
        ::close(fd);
        const char told[] = "the failing input is in ./crash-input\n";
        const ssize_t shown = ::write(2, told, sizeof told - 1);
        Q_UNUSED(shown);
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

int run(const QByteArray& input)
{
    current = &input;
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                  std::size_t(input.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    std::signal(SIGABRT, keepFailingInput);
    QList<QByteArray> seeds;
    int changed = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("-runs=")) {
            changed = argument.mid(6).toInt();
            continue;
        }
        QDirIterator files(QString::fromLocal8Bit(argument), QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                seeds << file.readAll();
        }
    }
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "no seed inputs\n");
        return 1;
    }
    for (const QByteArray& seed : seeds)
        run(seed);
    Changes changes;
    for (int k = 0; k < changed; ++k)
        run(changes.change(seeds[qsizetype(changes.below(std::uint32_t(seeds.size())))], seeds));
    std::printf("%lld seed inputs and %d changed ones passed\n", qint64(seeds.size()), changed);
    return 0;
}
