// flite's English lexicon (the CMU pronouncing dictionary, with letter-to-sound rules for the
// words it lacks), loaded from libflite_cmulex when a pronunciation is first asked for: a start
// that shows none loads nothing of it.
#pragma once

#include <QString>
#include <QStringList>

namespace flitelexicon {

// The word's phones in ARPAbet with stress digits ("ae1", "p", "ah0", "l"); empty where the
// library is not installed.
QStringList phones(const QString& word);

} // namespace flitelexicon
