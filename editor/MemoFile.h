// Moving the editor's text between the text area and files.
#pragma once

#include <QByteArray>
#include <QString>

class QPlainTextEdit;

namespace memofile {

// Reads the file line by line with the run time's line rules into the cleared text area, each
// line followed by a line end. Lines read count as a change, so a non-empty file leaves the text
// modified. After a failure the lines read so far stay, and the failure goes on to the caller.
void readLines(QPlainTextEdit& memo, const QString& path);

// The text area's bytes as they are to be written. Text that has no Shift-JIS form is selected
// in the text area and refused with a failure, before anything is written.
QByteArray bytesToSave(QPlainTextEdit& memo);

// Writes the bytes to the file; a failure leaves the file that was there untouched.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace memofile
