// Writing a whole file so that a failure part-way never leaves a half-written file behind.
#pragma once

#include <QByteArray>
#include <QString>

enum class FileWriteOutcome {
    written,
    cannotCreate, // nothing was written: missing folder, a folder of that name, access denied
    writeFailed,  // writing broke off (a full disk); the file that was there is unchanged
};

// Writes the bytes into a temporary file beside the target and puts it in the target's place
// only once every byte is on disk.
FileWriteOutcome replaceFileContents(const QString& path, const QByteArray& bytes);
