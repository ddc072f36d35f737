// Where the learner's record of a word list is kept. Beside the list, as always, where the list's
// folder can be written; where it cannot (a teacher's read-only share, a disc, the installed
// starter lists), under the user's data folder, in folders that mirror the list's own path, so
// that lists of one name in different folders never share a record.
#pragma once

#include <QString>

namespace recordhome {

// The folder under which records of lists in unwritable folders are kept:
// $XDG_DATA_HOME/lexiwren/records, by default ~/.local/share/lexiwren/records.
QString recordsFolder();

// Where to keep the record file that would lie beside its list at `besidePath` (a score file or
// a history, as the record's naming gives it): `besidePath` itself where its folder can be
// written or does not exist (a missing folder fails as it always did), otherwise its mirror
// under recordsFolder(). Creates nothing.
QString placeOf(const QString& besidePath);

// Makes the folders a record kept away from its list is written into; nothing for one beside.
// False when they cannot be made (the write that follows then fails with its own reason).
bool makeRoomFor(const QString& place);

} // namespace recordhome
