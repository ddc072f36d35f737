// Moving the editor's text between the text area and files.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QPlainTextEdit;
class QWidget;

namespace memofile {

// Reads the file line by line into the cleared text area, and sets format to what the file is
// written in (before any line is read, so it holds also when the reading fails), and unreadable
// to why it is no text in a known encoding, if it is none. CR LF, a lone CR and a lone LF each
// end a line; the file's first line end is its own, and a line that ends otherwise keeps its end
// for the save. A last line without a line end gets none. A 0x1A is kept, with all that follows.
// Lines read count as a change, so a non-empty file leaves the text modified. After a failure the
// lines read so far stay, and the failure goes on to the caller.
//
// A long read shows its progress; when the user gives it up, the text area is left empty and
// unmodified and the result is false.
// The file is read in the chosen encoding where one is given and no byte-order mark of another
// decides against it.
bool readLines(QPlainTextEdit& memo, const QString& path, TextFormat& format,
               Unreadable* unreadable = nullptr, std::optional<TextEncoding> chosen = std::nullopt);

// The text area's bytes as they are to be written in the format, each line with the end it was
// read with unless ownLineEnds is false, or nothing when the user gave a long conversion up. Text
// that has no form in its encoding, or raw bytes of a text read in readIn that the format cannot
// carry, is selected in the text area and refused with a failure, before anything is written.
std::optional<QByteArray> bytesToSave(QPlainTextEdit& memo, const TextFormat& format,
                                      bool ownLineEnds, TextEncoding readIn);

// Writes the bytes to the file; a failure leaves the file that was there untouched, and so does
// giving a long write up (the result is then false). A long write shows its progress above the
// window.
bool writeFile(QWidget* window, const QString& path, const QByteArray& bytes);

// The same for a file written in a moment, with nothing to show or give up.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace memofile
