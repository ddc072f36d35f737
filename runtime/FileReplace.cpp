#include "runtime/FileReplace.h"

#include <QSaveFile>

FileWriteOutcome replaceFileContents(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return FileWriteOutcome::cannotCreate;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileWriteOutcome::cannotCreate;
    // An unfinished QSaveFile discards its temporary file, leaving the target as it was.
    if (file.write(bytes) != bytes.size())
        return FileWriteOutcome::writeFailed;
    return file.commit() ? FileWriteOutcome::written : FileWriteOutcome::writeFailed;
}
