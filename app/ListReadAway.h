// Reading a large word list without holding the window: the readers run on a thread of their
// own while the window goes on drawing itself; the learner's input waits, so nothing starts
// another drill meanwhile.
#pragma once

#include "wordlists/WordList.h"

namespace listread {

// Lists up to this size are read at once: they take less than a frame even on a busy machine
// (a list of 100 pairs is a few KB).
constexpr qsizetype readAtOnce = 64 * 1024;

wordlists::WordList readKeepingWindowDrawn(const wordlists::ListFile& file);

} // namespace listread
