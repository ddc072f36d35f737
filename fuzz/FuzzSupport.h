// What the fuzz targets share: a property check that stops the run, the input taken apart, and
// the offscreen application and scratch file the targets that need them use.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property that does not hold ends the run; the fuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property does not hold: %s (%s:%d)\n", #condition, __FILE__,     \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// The input read from the front: option bytes first, the rest as the bytes under test. Bytes
// asked for past the end read as 0, so every input is a valid one.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size)
        : data(reinterpret_cast<const char*>(data)), size(qsizetype(size))
    {
    }
    std::uint8_t byte() { return position < size ? std::uint8_t(data[position++]) : 0; }
    QByteArray rest() const
    {
        return position < size ? QByteArray(data + position, size - position) : QByteArray();
    }

private:
    const char* data;
    qsizetype size;
    qsizetype position = 0;
};

// Widgets, fonts and printing need an application; it is made once, offscreen.
inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A file name in a folder of this run's own, the same at every call.
inline QString scratchPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// A scratch file holding exactly the bytes; returns its path.
inline QString scratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchPath(name);
    QFile out(path);
    FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(out.write(bytes) == bytes.size());
    out.close();
    return path;
}

} // namespace fuzz
