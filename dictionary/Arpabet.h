// The phones of the CMU pronouncing lexicon (ARPAbet, "ae1" with its stress digit) written in the
// IPA that learners' dictionaries use.
#pragma once

#include <QString>
#include <QStringList>

namespace dictionary {

// "ae1 p ah0 l" → "ˈæpəl". The stress mark stands before the consonant that opens the stressed
// syllable. A phone the table does not know makes the whole result empty: a transcription with
// a gap would teach a wrong sound.
QString arpabetToIpa(const QStringList& phones);

} // namespace dictionary
