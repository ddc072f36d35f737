/*
 * Reads and writes line-oriented files on a raw POSIX descriptor with one buffer that serves
 * reading or writing, depending on the mode. assign sets the path and resets the line settings;
 * reset, rewrite and append open the file, and each open first clears the buffer. readLine and eof
 * take bytes from the buffer one chunk at a time, while writeLine collects output in it until
 * flush or close writes it out. A 0x1A byte can end reading, and every failure leaves as an
 * IoFailure.
 */
#include "runtime/TextFile.h"

#include "runtime/IoFailure.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char endOfFileByte = 0x1A;
// Reads fill, and writes flush, 64 KiB at a time.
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
    // Closes without flushing, so lines buffered since the last flush are dropped and no error
    // leaves the destructor.
    closeQuietly();
}

void TextFile::assign(const QString& newPath)
{
    closeQuietly();
    path = newPath;
    // These defaults end lines at CR only, stop reading at 0x1A and write CR LF line ends.
    lineBreaks = LineBreaks::carriageReturn;
    stopsAtEndOfFileByte = true;
    lineEnd = LineEnd::carriageReturn;
}

void TextFile::closeQuietly()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    mode = Mode::closed;
    buffer.clear();
    position = 0;
}

void TextFile::openWith(int flags, Mode newMode)
{
    closeQuietly();
    const QByteArray name = nativeName(path);
    // O_CLOEXEC keeps the descriptor out of child processes; the 0666 mode is further narrowed by
    // the umask.
    const int opened = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    if (opened < 0)
        raiseIoFailureFromErrno(errno);
    struct stat info
    {
    };
    // A read-only open of a folder succeeds, so folders are caught here and reported as EISDIR.
    if (::fstat(opened, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(opened);
        raiseIoFailureFromErrno(EISDIR);
    }
    fd = opened;
    mode = newMode;
    // The buffer and position were already cleared by closeQuietly.
    ended = false;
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
    // O_RDWR allows the tail to be read; without O_CREAT, a missing file fails here.
    openWith(O_RDWR, Mode::writing);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0)
        raiseIoFailureFromErrno(errno);
    // For a 1000-byte file, bytes 872 to 999 are checked; for a 50-byte file, all 50 are.
    const off_t tailStart = size > 128 ? size - 128 : 0;
    if (size > 0) {
        char tail[128];
        const ssize_t got = ::pread(fd, tail, static_cast<size_t>(size - tailStart), tailStart);
        if (got < 0)
            raiseIoFailureFromErrno(errno);
        for (ssize_t i = 0; i < got; ++i) {
            if (tail[i] == endOfFileByte) {
                // The file is cut at the first 0x1A, so that byte and everything after it go.
                if (::ftruncate(fd, tailStart + i) != 0)
                    raiseIoFailureFromErrno(errno);
                break;
            }
        }
    }
    // New lines go at the end as it stands after any truncation.
    if (::lseek(fd, 0, SEEK_END) < 0)
        raiseIoFailureFromErrno(errno);
}

DetectedFormat TextFile::detectFormat()
{
    if (fd < 0)
        throw IoFailure(iocode::readBeyondEnd);
    TextFormatDetector detector;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    off_t offset = 0;
    // pread at explicit offsets leaves the descriptor's read position where it was.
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
    const DetectedFormat format = detector.result();
    // The 3-byte mark is skipped only when nothing has been read yet; later reads then start after
    // it.
    if (format.byteOrderMark && mode == Mode::reading && position == 0 && buffer.isEmpty()) {
        if (::lseek(fd, 3, SEEK_SET) < 0)
            raiseIoFailureFromErrno(errno);
    }
    return format;
}

bool TextFile::fillBuffer()
{
    if (ended)
        return false;
    if (mode != Mode::reading)
        throw IoFailure(iocode::readBeyondEnd);
    buffer.resize(chunkSize);
    ssize_t got;
    do {
        got = ::read(fd, buffer.data(), static_cast<size_t>(chunkSize));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        buffer.clear();
        position = 0;
        raiseIoFailureFromErrno(errno);
    }
    buffer.resize(got);
    position = 0;
    // Once the end is seen, later fills return false without calling read again.
    if (got == 0)
        ended = true;
    return got > 0;
}

bool TextFile::eof()
{
    if (position >= buffer.size() && !fillBuffer())
        return true;
    // eof looks at the next byte; a 0x1A ends the file for good and empties the buffer.
    if (stopsAtEndOfFileByte && buffer.at(position) == endOfFileByte) {
        ended = true;
        buffer.clear();
        position = 0;
        return true;
    }
    return false;
}

QByteArray TextFile::readLine()
{
    QByteArray line;
    for (;;) {
        if (position >= buffer.size() && !fillBuffer())
            return line;
        const char* begin = buffer.constData() + position;
        const qsizetype available = buffer.size() - position;
        // lineFeed ends lines at LF only, carriageReturn at CR only, and any other setting at
        // either.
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
        // No terminator in this chunk, so the line continues into the next one.
        if (n == available)
            continue;
        const char stop = buffer.at(position);
        if (stop == endOfFileByte) {
            ended = true;
            buffer.clear();
            position = 0;
            return line;
        }
        ++position;
        if (stop == '\r') {
            // A line feed right after it belongs to the same line end, even across a buffer edge.
            if (position >= buffer.size())
                fillBuffer();
            if (position < buffer.size() && buffer.at(position) == '\n')
                ++position;
        }
        // The line comes back without its terminator; at the end of the file, the part read so far
        // is returned.
        return line;
    }
}

void TextFile::writeLine(const QByteArray& line)
{
    if (mode != Mode::writing)
        throw IoFailure(iocode::accessDenied);
    buffer.append(line);
    if (lineEnd == LineEnd::lineFeed)
        buffer.append('\n');
    else
        buffer.append("\r\n", 2);
    // A full chunk is written out at once, so the buffer stays near 64 KiB.
    if (buffer.size() >= chunkSize)
        flush();
}

void TextFile::flush()
{
    const char* data = buffer.constData();
    qsizetype left = buffer.size();
    // write may put out fewer bytes than asked, so the loop continues until all are written.
    while (left > 0) {
        const ssize_t put = ::write(fd, data, static_cast<size_t>(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            // The buffer is emptied before throwing, so a later flush does not write the same
            // bytes again.
            buffer.clear();
            raiseIoFailureFromErrno(errno);
        }
        data += put;
        left -= put;
    }
    buffer.clear();
}

void TextFile::close()
{
    if (fd < 0)
        return;
    if (mode == Mode::writing) {
        try {
            flush();
        } catch (...) {
            // After a failed flush, the descriptor is still closed before the error passes on.
            closeQuietly();
            throw;
        }
    }
    const int rc = ::close(fd);
    fd = -1;
    mode = Mode::closed;
    buffer.clear();
    position = 0;
    // After EINTR the descriptor is already gone, so that case counts as success.
    if (rc != 0 && errno != EINTR)
        raiseIoFailureFromErrno(errno);
}

bool textFileExists(const QString& path)
{
    struct stat info
    {
    };
    // An unusable name counts as no file, rather than throwing as opening does.
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    // A folder of that name does not count as a file.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}
