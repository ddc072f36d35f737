#include "text/FileReplace.h"

#include <QSaveFile>
#include <algorithm>

FileWriteOutcome replaceFileContents(const QString& path, const QByteArray& bytes,
                                     const WriteProgress& progress)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return FileWriteOutcome::cannotCreate;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileWriteOutcome::cannotCreate;
    // An unfinished QSaveFile discards its temporary file, leaving the target as it was.
    constexpr qsizetype piece = 4 * 1024 * 1024;
    for (qsizetype done = 0; done < bytes.size();) {
        const qsizetype size = std::min(piece, bytes.size() - done);
        if (file.write(bytes.constData() + done, size) != size)
            return FileWriteOutcome::writeFailed;
        done += size;
        if (progress && !progress(done))
            return FileWriteOutcome::cancelled;
    }
    // Qt 6.4's commit() reports success even when its own last flush fails (a full disk), and
    // then puts the short file in the old one's place: the last bytes must be known to be
    // written before commit is asked.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return FileWriteOutcome::writeFailed;
    return file.commit() ? FileWriteOutcome::written : FileWriteOutcome::writeFailed;
}
