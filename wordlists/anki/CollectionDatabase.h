// The SQLite layer of an Anki package: the note types and notes of a collection held in memory.
// The database is opened read-only from that memory; only the program's own queries run, with the
// file's triggers and views switched off, so nothing the file says is ever executed.
#pragma once

#include "wordlists/anki/AnkiEngine.h"

namespace anki {

// Fills the collection's types and notes from the bytes of a collection database (schema 11's
// JSON note types, or the tables of schema 15 and later). On failure, problem and detail say why.
void readCollectionDatabase(const QByteArray& database, Collection& collection);

} // namespace anki
