// Which lines of a score file are review drills (drills of only the pairs that were due). The
// score line has no room to say so and its format stays as it is; the history beside the score
// file notes each review, and the notes are matched to the lines here.
#pragma once

#include "record/ScoreLines.h"
#include "record/WordHistory.h"

#include <vector>

namespace reviewdrills {

// Marks as a review the score line of each note: the first line not yet marked of the note's
// date and direction with its misses and questions. A note without such a line marks nothing.
void mark(scorelines::ScoreHistory& scores, const std::vector<wordhistory::ReviewNote>& notes);

// Marks the review drills of a score file by the history kept with it; without a readable
// history every drill stays a whole-list drill.
void markFromHistoryOf(const QString& scorePath, scorelines::ScoreHistory& scores);

} // namespace reviewdrills
