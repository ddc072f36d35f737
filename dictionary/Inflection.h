// The headwords an inflected English word may stand for: "ran" for run, "apples" for apple.
// The dictionaries list base forms only.
#pragma once

#include <QString>
#include <QStringList>

namespace dictionary {

// The word itself first (lower-cased), then the base forms a table of irregular forms or the
// rules of regular endings give, most likely first. Every candidate is to be looked up; the
// dictionary decides which exist.
QStringList baseFormCandidates(const QString& word);

} // namespace dictionary
