// Text files of the original run time: bytes as they are, lines ended by CR (with an optional
// LF after it), the first 0x1A as the end of the file, and every failure raised as IoFailure.
// Files written on Linux end their lines with LF alone; a reader can be told to take those.
#pragma once

#include "runtime/TextFormat.h"

#include <QByteArray>
#include <QString>

enum class LineBreaks {
    // A CR ends a line and an LF right after it belongs to that end; a lone LF is text.
    carriageReturn,
    // An LF ends a line; a CR is text.
    lineFeed,
    // CR LF, a lone CR and a lone LF each end a line.
    any,
};

class TextFile
{
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Names the file for the next open and goes back to the run time's line rules; an open file
    // is closed first, quietly.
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

    // How readLine splits lines; the run time's carriage-return rule unless told otherwise.
    void setLineBreaks(LineBreaks breaks) { lineBreaks = breaks; }
    // Whether the first 0x1A ends the file for the reader (it does unless told otherwise).
    void setStopsAtEndOfFileByte(bool stops) { stopsAtEndOfFileByte = stops; }
    // The line end writeLine adds: CR LF unless told otherwise.
    void setLineEnd(LineEnd end) { lineEnd = end; }

    // Reads the open file from its start up to its first 0x1A and tells what it is written in.
    // In a file opened for reading, before the first line is read, a byte-order mark it finds
    // is passed over, so it never becomes part of the first line.
    DetectedFormat detectFormat();

    // True at the physical end and at the first 0x1A byte.
    bool eof();
    // The bytes up to the line end, then past it. At the end it gives an empty line.
    QByteArray readLine();
    // Writes the line and its line end.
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
    LineBreaks lineBreaks = LineBreaks::carriageReturn;
    bool stopsAtEndOfFileByte = true;
    LineEnd lineEnd = LineEnd::carriageReturn;
};

// Whether a regular file of that name exists; a folder of that name does not count.
bool textFileExists(const QString& path);
