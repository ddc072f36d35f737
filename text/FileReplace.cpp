#include "text/FileReplace.h"
#include "text/IoFailure.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

namespace {

// The system's reason for the failure just met, taken before anything else can change it; a
// reason the system did not give is left at zero.
FileWriteOutcome failed(FileWriteOutcome outcome, int* systemError, int reason = errno)
{
    if (systemError)
        *systemError = reason;
    return outcome;
}

} // namespace

FileWriteOutcome replaceFileContents(const QString& path, const QByteArray& bytes,
                                     const WriteProgress& progress, int* systemError)
{
    if (systemError)
        *systemError = 0;
    if (path.isEmpty() || path.contains(QChar(0)))
        return failed(FileWriteOutcome::cannotCreate, systemError, EINVAL);
    // Qt refuses a folder of the name without asking the system, which leaves no reason.
    if (QFileInfo(path).isDir())
        return failed(FileWriteOutcome::cannotCreate, systemError, EISDIR);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed(FileWriteOutcome::cannotCreate, systemError);
    // An unfinished QSaveFile discards its temporary file, leaving the target as it was.
    constexpr qsizetype piece = 4 * 1024 * 1024;
    for (qsizetype done = 0; done < bytes.size();) {
        const qsizetype size = std::min(piece, bytes.size() - done);
        errno = 0;
        if (file.write(bytes.constData() + done, size) != size)
            return failed(FileWriteOutcome::writeFailed, systemError);
        done += size;
        if (progress && !progress(done))
            return FileWriteOutcome::cancelled;
    }
    // Qt 6.4's commit() reports success even when its own last flush fails (a full disk), and
    // then puts the short file in the old one's place: the last bytes must be known to be
    // written before commit is asked.
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed(FileWriteOutcome::writeFailed, systemError);
    errno = 0;
    return file.commit() ? FileWriteOutcome::written
                         : failed(FileWriteOutcome::writeFailed, systemError);
}

QString writeFailureReason(int systemError)
{
    if (systemError == 0)
        return QStringLiteral("原因は不明です");
    return IoFailure::fromErrno(systemError).text();
}
