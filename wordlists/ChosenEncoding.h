// The encoding the user chose for a file whose bytes do not tell it, remembered for the file so
// that the drill reads the list as the editor showed it. Kept in the user's settings
// (~/.config/lexiwren/lexiwren.ini, group "encodings"), keyed by the file's full path; nothing is
// written beside the list.
#pragma once

#include "wordlists/WordList.h"

#include <QString>
#include <optional>

namespace wordlists {

// The encoding chosen for the file at the path, if one was.
std::optional<TextEncoding> chosenEncoding(const QString& path);

// Remembers the choice for the file; nothing forgets it.
void rememberEncoding(const QString& path, std::optional<TextEncoding> encoding);

// Remembers what a file just written in the format needs: nothing where its bytes tell the format
// by themselves, the encoding where they do not (EUC-JP that reads as Shift-JIS too).
void rememberWrittenEncoding(const QString& path, const QByteArray& bytes,
                             const TextFormat& format);

struct ChosenList
{
    ListFile file;
    // What the file itself is written in; empty when the choice does not apply.
    std::optional<TextFormat> format;
};

// The list file as the readers take it when its encoding is chosen: its text in UTF-8 with a
// byte-order mark, which every reader reads as it is. A file whose own mark names another
// encoding is left as it is.
ChosenList inChosenEncoding(const ListFile& file, TextEncoding encoding);

} // namespace wordlists
