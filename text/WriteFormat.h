// The one rule for the format a file is written in: its encoding, byte-order mark and line end.
// Every writer asks it, so that every file the program writes reads back as what was meant.
#pragma once

#include "text/TextFormat.h"

#include <QByteArray>

// What is being written, which decides how much of its source's format it keeps.
enum class WrittenFile {
    // The editor's save and save as: the format the user has, or chose.
    editorSave,
    // A word list made from another list (the weak words): a new file in the list's format.
    derivedList,
    // A line added to the score file beside a list, or the first line of a new one.
    scoreLine,
    // The history beside a list.
    history,
};

// The format to write in, from the format of the text written (the list's, or the editor's
// choice) and, for a file that is added to, what its own bytes show (null for a new file).
//
// - UTF-16 is told only by its mark: a new UTF-16 file always starts with one, and its line ends
//   are two bytes like every character.
// - Short EUC-JP text is often clean Shift-JIS too, which no detector can tell apart: a new file
//   the program makes from an EUC-JP list is UTF-8, which holds the same and is never mistaken.
//   The editor writes EUC-JP when the user has it or asks for it.
// - A file of lines ended by a lone CR gets CR LF in files the program makes, as ever.
// - An existing score file keeps what its own bytes show of its encoding and line end; plain
//   ASCII reads the same in every byte encoding, but UTF-16 lines added to it would make it no
//   text at all, so it then takes UTF-8.
// - The history is UTF-8 with LF line ends, whatever the list is.
TextFormat writtenFormat(WrittenFile file, const TextFormat& source,
                         const DetectedFormat* existing = nullptr);

// What a new file in the format starts with: its byte-order mark, if it has one.
QByteArray fileStart(const TextFormat& format);

// The format's line end in its encoding.
QByteArray lineEndBytes(const TextFormat& format);

// Whether text written in the format may hold raw bytes (bytes of the file the text was read
// from that form no character of its encoding) and still read back as the same bytes. Shift-JIS
// takes bytes as they are, and a file's bytes go back into its own encoding unchanged; UTF-8
// with its mark reads every byte that is no UTF-8 as that byte. In UTF-16 a lone byte shifts
// every character after it, and in EUC-JP a byte may join its neighbour into another character.
// UTF-8 without a mark takes them only while the whole stays well formed, which only the whole
// text can tell.
bool carriesRawBytes(const TextFormat& format, TextEncoding readIn);
