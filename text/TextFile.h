// Text files as stored word lists are written: bytes as they are, lines ended by CR (with an
// optional LF after it), the first 0x1A as the end of the file, and every failure raised as
// IoFailure with a numbered I/O error code.
// Files written on Linux end their lines with LF alone; a reader can be told to take those.
#pragma once

#include "text/IoFailure.h"
#include "text/TextFormat.h"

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

    // Opens for reading. Only a regular file is read: a pipe would block until some other
    // program writes to it, a device may never end; either is refused before a byte is read.
    void reset();
    // Creates the file, or empties it when it exists, for writing.
    void rewrite();
    // Opens an existing file for writing at its end. A 0x1A within the last 128 bytes marks an
    // old end of file, so the file is cut at the first such byte before anything is added.
    void append();
    // What is written after rewrite or append goes in whole or not at all: when a write fails,
    // the file is cut back to the length it had before the first line was written.

    // How readLine splits lines; the run time's carriage-return rule unless told otherwise.
    void setLineBreaks(LineBreaks breaks) { lineBreaks = breaks; }
    // Whether the first 0x1A ends the file for the reader (it does unless told otherwise).
    void setStopsAtEndOfFileByte(bool stops) { stopsAtEndOfFileByte = stops; }
    // The line end writeLine adds: CR LF unless told otherwise.
    void setLineEnd(LineEnd end) { lineEnd = end; }
    // The bytes writeLine adds, in place of the line end's ASCII form (a UTF-16 file's CR LF is
    // four bytes); empty goes back to setLineEnd's.
    void setWrittenLineEnd(const QByteArray& bytes) { writtenLineEnd = bytes; }

    // Reads the open file from its start up to its first 0x1A and tells what it is written in:
    // in the chosen encoding, when one is given and no byte-order mark of another decides against
    // it. In a file opened for reading, before the first line is read, a byte-order mark it finds
    // is passed over, so it never becomes part of the first line.
    DetectedFormat detectFormat(std::optional<TextEncoding> chosen = std::nullopt);

    // True at the physical end and at the first 0x1A byte.
    bool eof();
    // The bytes up to the line end, then past it. At the end it gives an empty line.
    QByteArray readLine();
    // At most limit bytes of the line being read; lineEnded tells whether they finish it (the
    // reader is then past its line end) or more of the same line follows.
    QByteArray readLinePart(qsizetype limit, bool& lineEnded);
    // The line end that finished the last line read: "\r\n", "\r", "\n", or empty when the line
    // ran to the end of the file (or to a 0x1A), or is not finished yet.
    QByteArrayView lastLineEnd() const { return endOfLastLine; }
    // Everything from the reading position to the physical end, line ends and 0x1A included.
    QByteArray readAll();
    // How far reading has come, in bytes from the start of the file, and the file's size.
    qint64 bytesRead() const { return bufferStart + position; }
    qint64 size() const;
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
    void takeBackWrites();
    void stopAtEndOfFileByte();

    QString path;
    int fd = -1;
    Mode mode = Mode::closed;
    QByteArray buffer;
    qsizetype position = 0;
    // Where in the file the buffer's first byte was read from.
    qint64 bufferStart = 0;
    // The length of a file opened for writing before anything was written to it.
    qint64 writeOrigin = 0;
    bool ended = false;
    LineBreaks lineBreaks = LineBreaks::carriageReturn;
    bool stopsAtEndOfFileByte = true;
    LineEnd lineEnd = LineEnd::carriageReturn;
    QByteArray writtenLineEnd;
    QByteArrayView endOfLastLine;
};

// Whether a regular file of that name exists; a folder of that name does not count.
bool textFileExists(const QString& path);

// The failure for a name that is there but is no regular file: a pipe, a device, a socket.
Failure notARegularFile(const QString& path);
