// Text files of the original run time: bytes as they are, lines ended by CR (with an optional
// LF after it), the first 0x1A as the end of the file, and every failure raised as IoFailure.
#pragma once

#include <QByteArray>
#include <QString>

class TextFile
{
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Names the file for the next open; an open file is closed first, quietly.
    void assign(const QString& path);
    const QString& name() const { return path; }
    bool isOpen() const { return fd >= 0; }

    // Opens for reading.
    void reset();
    // Creates the file, or empties it when it exists, for writing.
    void rewrite();
    // Opens an existing file for writing at its end. A 0x1A within the last 128 bytes marks an
    // old end of file, so the file is cut at the first such byte before anything is added.
    void append();

    // True at the physical end and at the first 0x1A byte.
    bool eof();
    // The bytes up to the line end, then past it. At the end it gives an empty line.
    QByteArray readLine();
    // Writes the line and CR LF.
    void writeLine(const QByteArray& line);

    // Flushes what was written and closes. Closing a file that is not open does nothing, so a
    // failure path may always close.
    void close();

private:
    enum class Mode { closed, reading, writing };
    void openWith(int flags, Mode newMode);
    void closeQuietly();
    bool fillBuffer();
    void flush();

    QString path;
    int fd = -1;
    Mode mode = Mode::closed;
    QByteArray buffer;
    qsizetype position = 0;
    bool ended = false;
};

// Whether a regular file of that name exists; a folder of that name does not count.
bool textFileExists(const QString& path);
