// Writing a whole file so that a failure part-way never leaves a half-written file behind.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

enum class FileWriteOutcome {
    written,
    cannotCreate, // nothing was written: missing folder, a folder of that name, access denied
    writeFailed,  // writing broke off (a full disk); the file that was there is unchanged
    cancelled,    // the caller gave up part-way; the file that was there is unchanged
};

// Told how many bytes are written so far; answers false to give up.
using WriteProgress = std::function<bool(qint64 written)>;

// Writes the bytes into a temporary file beside the target and puts it in the target's place
// only once every byte is on disk. A failure sets systemError, when given, to the system's reason
// (an errno; 0 when none is known).
FileWriteOutcome replaceFileContents(const QString& path, const QByteArray& bytes,
                                     const WriteProgress& progress = {},
                                     int* systemError = nullptr);

// Why a file could not be written, as the user is told: "ディスクがいっぱいです" and the like.
QString writeFailureReason(int systemError);
