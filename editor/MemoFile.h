// Moving the editor's text between the text area and files.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QPlainTextEdit;
class QWidget;

namespace memofile {

// Reads the file line by line into the cleared text area, each line followed by a line end, and
// sets format to what the file is written in (before any line is read, so it holds also when the
// reading fails). The file's first line end decides its lines: in a file of LF line ends an LF
// ends a line and a CR is kept as a byte of it; otherwise the run time's rule holds (CR, with an
// LF after it, ends a line; a lone LF is kept). A 0x1A is kept too, with all that follows it.
// Lines read count as a change, so a non-empty file leaves the text modified. After a failure the
// lines read so far stay, and the failure goes on to the caller.
//
// A long read shows its progress; when the user gives it up, the text area is left empty and
// unmodified and the result is false.
bool readLines(QPlainTextEdit& memo, const QString& path, TextFormat& format);

// The text area's bytes as they are to be written in the format, or nothing when the user gave a
// long conversion up. Text that has no form in its encoding is selected in the text area and
// refused with a failure, before anything is written.
std::optional<QByteArray> bytesToSave(QPlainTextEdit& memo, const TextFormat& format);

// Writes the bytes to the file; a failure leaves the file that was there untouched, and so does
// giving a long write up (the result is then false). A long write shows its progress above the
// window.
bool writeFile(QWidget* window, const QString& path, const QByteArray& bytes);

// The same for a file written in a moment, with nothing to show or give up.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace memofile
