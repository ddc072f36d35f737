/*
 * Reads and writes text files through POSIX descriptors with one byte buffer serving both
 * directions: while reading it holds bytes read ahead and position marks the next unread one,
 * while writing it collects lines until chunkSize is reached or close flushes them. reset, rewrite
 * and append all go through openWith, which closes whatever was open first. bufferStart counts the
 * file bytes before the buffer, so bytesRead stays right across refills, a skipped byte-order mark
 * and a stop at 0x1A. ended latches the end so no further reads happen, and writeOrigin is where a
 * failed flush cuts the file back to.
 */
#include "text/TextFile.h"

#include "text/EncodingChoice.h"
#include "text/IoFailure.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The byte readers stop at and append cuts an old file at.
constexpr char endOfFileByte = 0x1A;
// How much fillBuffer and detectFormat read per call, and the buffered amount at which writeLine
// flushes.
constexpr qsizetype chunkSize = 64 * 1024;

QByteArray nativeName(const QString& path)
{
    // A name the file system cannot take is a bad file name, not a missing file.
    if (path.isEmpty() || path.contains(QChar(0)))
        throw IoFailure(iocode::badFileName);
    return QFile::encodeName(path);
}

} // namespace

TextFile::~TextFile()
{
    // Closes without flushing: lines still in the buffer are dropped, so a writer keeps them only
    // by calling close.
    closeQuietly();
}

void TextFile::assign(const QString& newPath)
{
    closeQuietly();
    path = newPath;
    // Each new name starts from the default rules: CR ends a line, 0x1A ends the file, and lines
    // are written with CR LF.
    lineBreaks = LineBreaks::carriageReturn;
    stopsAtEndOfFileByte = true;
    lineEnd = LineEnd::carriageReturn;
    writtenLineEnd.clear();
}

void TextFile::closeQuietly()
{
    // Errors from close are ignored; ended is left as it is, and openWith resets it.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    mode = Mode::closed;
    buffer.clear();
    position = 0;
    bufferStart = 0;
}

void TextFile::openWith(int flags, Mode newMode)
{
    closeQuietly();
    // nativeName may throw badFileName here, after the previous file is already closed and before
    // anything is opened.
    const QByteArray name = nativeName(path);
    const bool reading = newMode == Mode::reading;
    struct stat info
    {
    };
    // Looked at before it is opened: opening a pipe for reading waits for a writer, and some
    // devices act on being opened at all.
    if (reading && ::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
        !S_ISDIR(info.st_mode))
        throw notARegularFile(path);
    // Not waiting for a writer also covers a pipe put in the file's place since the look.
    const int opened =
        ::open(name.constData(), flags | O_CLOEXEC | (reading ? O_NONBLOCK : 0), 0666);
    if (opened < 0)
        raiseIoFailureFromErrno(errno);
    // The check is repeated on the opened object itself: a folder is refused in both modes as
    // EISDIR, and when reading, anything not regular is refused. If fstat fails, both checks are
    // skipped.
    if (::fstat(opened, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(opened);
            raiseIoFailureFromErrno(EISDIR);
        }
        if (reading && !S_ISREG(info.st_mode)) {
            ::close(opened);
            throw notARegularFile(path);
        }
    }
    // O_NONBLOCK only had to get past the open; it is cleared so later reads are ordinary blocking
    // reads.
    if (reading)
        ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    fd = opened;
    mode = newMode;
    // ended and writeOrigin belong to the new file; position and bufferStart were already reset by
    // closeQuietly.
    ended = false;
    writeOrigin = 0;
}

qint64 TextFile::size() const
{
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return 0;
    return info.st_size;
}

void TextFile::reset()
{
    openWith(O_RDONLY, Mode::reading);
}

void TextFile::rewrite()
{
    openWith(O_WRONLY | O_CREAT | O_TRUNC, Mode::writing);
}

void TextFile::append()
{
    openWith(O_RDWR, Mode::writing);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0)
        raiseIoFailureFromErrno(errno);
    // Only the last 128 bytes are searched. Example: a 1000-byte file is read from 872 for 128
    // bytes; a 50-byte file from 0 for 50.
    const off_t tailStart = size > 128 ? size - 128 : 0;
    if (size > 0) {
        char tail[128];
        // pread leaves the descriptor's offset alone, and only the got bytes it returned are
        // looked at, even when fewer than asked.
        const ssize_t got = ::pread(fd, tail, static_cast<size_t>(size - tailStart), tailStart);
        if (got < 0)
            raiseIoFailureFromErrno(errno);
        for (ssize_t i = 0; i < got; ++i) {
            if (tail[i] == endOfFileByte) {
                // Cutting at tailStart + i removes the 0x1A and everything after it; the first one
                // found wins.
                if (::ftruncate(fd, tailStart + i) != 0)
                    raiseIoFailureFromErrno(errno);
                break;
            }
        }
    }
    // The end after any cut is where writing starts and what takeBackWrites cuts back to.
    const off_t origin = ::lseek(fd, 0, SEEK_END);
    if (origin < 0)
        raiseIoFailureFromErrno(errno);
    writeOrigin = origin;
}

DetectedFormat TextFile::detectFormat(std::optional<TextEncoding> chosen)
{
    // Works in either open mode; pread reads from offset 0 without moving the read position.
    if (fd < 0)
        throw IoFailure(iocode::readBeyondEnd);
    TextFormatDetector detector;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    off_t offset = 0;
    // Fed chunk by chunk from the start until the detector wants no more or the file ends; EINTR
    // retries the same offset.
    while (detector.wantsMore()) {
        const ssize_t got = ::pread(fd, chunk.data(), static_cast<size_t>(chunkSize), offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            raiseIoFailureFromErrno(errno);
        }
        if (got == 0)
            break;
        detector.feed(QByteArrayView(chunk.constData(), got));
        offset += got;
    }
    DetectedFormat format = detector.result();
    // When a choice is given and choiceApplies accepts it for the detected format,
    // formatInEncoding recomputes the format from at most the first chunkSize bytes, with the
    // detected format passed along.
    if (chosen && choiceApplies(format, *chosen)) {
        QByteArray head(chunkSize, Qt::Uninitialized);
        ssize_t got;
        do {
            got = ::pread(fd, head.data(), static_cast<size_t>(chunkSize), 0);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            raiseIoFailureFromErrno(errno);
        // Shrinks to the bytes actually read, so a short file gives a short head.
        head.resize(got);
        format = formatInEncoding(head, *chosen, format);
    }
    // Only before any reading: the descriptor moves past the mark and bufferStart takes its size,
    // so the first fillBuffer starts after it and bytesRead still counts from the file's start.
    // The mark is 3 bytes for UTF-8, otherwise 2.
    if (format.byteOrderMark && mode == Mode::reading && position == 0 && buffer.isEmpty()) {
        const off_t markSize = format.encoding == TextEncoding::utf8 ? 3 : 2;
        if (::lseek(fd, markSize, SEEK_SET) < 0)
            raiseIoFailureFromErrno(errno);
        bufferStart = markSize;
    }
    return format;
}

bool TextFile::fillBuffer()
{
    // Once the end is reached, no more reads are made, even if the file has grown since.
    if (ended)
        return false;
    if (mode != Mode::reading)
        throw IoFailure(iocode::readBeyondEnd);
    // Refills happen only once the buffer is used up, so bufferStart moves by its whole size;
    // after two full buffers it is 131072.
    bufferStart += buffer.size();
    buffer.resize(chunkSize);
    ssize_t got;
    do {
        got = ::read(fd, buffer.data(), static_cast<size_t>(chunkSize));
    } while (got < 0 && errno == EINTR);
    // A failed read leaves the buffer empty, so nothing stale is read after the failure.
    if (got < 0) {
        buffer.clear();
        position = 0;
        raiseIoFailureFromErrno(errno);
    }
    buffer.resize(got);
    position = 0;
    // A read of 0 bytes is the physical end; ended stays set until the next open.
    if (got == 0)
        ended = true;
    return got > 0;
}

bool TextFile::eof()
{
    // May refill, but only peeks at the next byte; position moves only when a 0x1A is found.
    if (position >= buffer.size() && !fillBuffer())
        return true;
    if (stopsAtEndOfFileByte && buffer.at(position) == endOfFileByte) {
        stopAtEndOfFileByte();
        return true;
    }
    return false;
}

// Folding position into bufferStart before clearing keeps bytesRead at the 0x1A's offset: a buffer
// read from 100 with position 5 gives 105.
void TextFile::stopAtEndOfFileByte()
{
    ended = true;
    bufferStart += position;
    buffer.clear();
    position = 0;
}

QByteArray TextFile::readLine()
{
    bool lineEnded = false;
    return readLinePart(std::numeric_limits<qsizetype>::max(), lineEnded);
}

// Applies neither line rules nor the 0x1A rule itself, but after a stop at 0x1A the buffer is
// empty and ended is set, so it returns nothing more.
QByteArray TextFile::readAll()
{
    QByteArray bytes;
    for (;;) {
        if (position >= buffer.size() && !fillBuffer())
            return bytes;
        bytes.append(QByteArrayView(buffer).sliced(position));
        position = buffer.size();
    }
}

QByteArray TextFile::readLinePart(qsizetype limit, bool& lineEnded)
{
    QByteArray line;
    lineEnded = true;
    // Cleared on each call, so lastLineEnd speaks only of this call's part; a part cut off by
    // limit leaves it empty.
    endOfLastLine = {};
    for (;;) {
        if (position >= buffer.size() && !fillBuffer())
            return line;
        // A part that reaches limit returns unfinished even when the line end is the next byte;
        // the next call then returns an empty part that finishes the line.
        if (line.size() >= limit) {
            lineEnded = false;
            return line;
        }
        const char* begin = buffer.constData() + position;
        const qsizetype available = std::min(buffer.size() - position, limit - line.size());
        // carriageReturn stops only at CR, lineFeed only at LF, any at both.
        const bool crEnds = lineBreaks != LineBreaks::lineFeed;
        const bool lfEnds = lineBreaks != LineBreaks::carriageReturn;
        qsizetype n = 0;
        while (n < available) {
            const char c = begin[n];
            if ((c == '\r' && crEnds) || (c == '\n' && lfEnds) ||
                (c == endOfFileByte && stopsAtEndOfFileByte))
                break;
            ++n;
        }
        line.append(begin, n);
        position += n;
        // No stop byte in this stretch: either the buffer ran out, and the next turn refills it,
        // or the limit was reached, and the next turn returns.
        if (n == available)
            continue;
        const char stop = buffer.at(position);
        // The 0x1A is not passed: reading ends for good, with the line so far.
        if (stop == endOfFileByte) {
            stopAtEndOfFileByte();
            return line;
        }
        ++position;
        // The views point at string literals, which live for the whole run, so lastLineEnd stays
        // valid after this returns.
        endOfLastLine = stop == '\r' ? QByteArrayView("\r") : QByteArrayView("\n");
        if (stop == '\r') {
            // A line feed right after it belongs to the same line end, even across a buffer edge.
            if (position >= buffer.size())
                fillBuffer();
            if (position < buffer.size() && buffer.at(position) == '\n') {
                ++position;
                endOfLastLine = QByteArrayView("\r\n");
            }
        }
        return line;
    }
}

void TextFile::writeLine(const QByteArray& line)
{
    // A file opened for reading, or closed, cannot be written.
    if (mode != Mode::writing)
        throw IoFailure(iocode::accessDenied);
    buffer.append(line);
    // writtenLineEnd, when set, wins over lineEnd; LineEnd::carriageReturn, the default, writes CR
    // LF.
    if (!writtenLineEnd.isEmpty())
        buffer.append(writtenLineEnd);
    else if (lineEnd == LineEnd::lineFeed)
        buffer.append('\n');
    else if (lineEnd == LineEnd::loneCarriageReturn)
        buffer.append('\r');
    else
        buffer.append("\r\n", 2);
    // Writes go out in batches of at least chunkSize; smaller amounts wait for the next line or
    // for close.
    if (buffer.size() >= chunkSize)
        flush();
}

void TextFile::flush()
{
    const char* data = buffer.constData();
    qsizetype left = buffer.size();
    while (left > 0) {
        // write may put fewer bytes than asked; the loop goes on from where it stopped, and EINTR
        // retries.
        const ssize_t put = ::write(fd, data, static_cast<size_t>(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            // errno is saved first because takeBackWrites makes system calls that may change it.
            const int err = errno;
            // The cut goes back to writeOrigin, so lines from earlier flushes since the open are
            // removed as well, and the file is left closed.
            takeBackWrites();
            raiseIoFailureFromErrno(err);
        }
        data += put;
        left -= put;
    }
    buffer.clear();
}

void TextFile::takeBackWrites()
{
    // A line cut off by a full disk would join the next one written; the file goes back to what
    // it held. If even that fails there is nothing better to do than report the first failure.
    const bool cutBack = ::ftruncate(fd, writeOrigin) == 0;
    Q_UNUSED(cutBack);
    closeQuietly();
}

void TextFile::close()
{
    if (fd < 0)
        return;
    // After a failed flush the file is already cut back and closed; closeQuietly here only clears
    // what state is left.
    if (mode == Mode::writing) {
        try {
            flush();
        } catch (...) {
            closeQuietly();
            throw;
        }
    }
    // fd is cleared whatever close returns, and an EINTR from close is not reported.
    const int rc = ::close(fd);
    fd = -1;
    mode = Mode::closed;
    buffer.clear();
    position = 0;
    if (rc != 0 && errno != EINTR)
        raiseIoFailureFromErrno(errno);
}

// A Failure whose message names the path, not an IoFailure with a numbered code.
Failure notARegularFile(const QString& path)
{
    return Failure(QStringLiteral("ファイル %1 は通常のファイルではないため開けません").arg(path));
}

// Makes the same name check as nativeName but answers false instead of throwing. Any stat failure
// counts as no file, and anything stat finds that is not a folder counts as one.
bool textFileExists(const QString& path)
{
    struct stat info
    {
    };
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}
