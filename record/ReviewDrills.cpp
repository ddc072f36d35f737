/*
 * Marks score lines as review drills by matching them to the review notes of the history kept
 * beside the score file. markFromHistoryOf reads that history and hands its notes to mark, where
 * each note marks at most one line.
 */
#include "record/ReviewDrills.h"

#include "record/RecordFiles.h"

namespace reviewdrills {

void mark(scorelines::ScoreHistory& scores, const std::vector<wordhistory::ReviewNote>& notes)
{
    for (const wordhistory::ReviewNote& note : notes) {
        // Only two directions come out of this mapping, so listening score lines are never marked.
        const auto direction = note.direction == wordhistory::Direction::englishToJapanese
                                   ? scorelines::Direction::englishToJapanese
                                   : scorelines::Direction::japaneseToEnglish;
        for (scorelines::ScoreLine& score : scores.scores) {
            // Skipping lines already marked lets two identical notes mark two separate lines, not
            // one line twice.
            if (!score.review && score.date == note.date && score.direction == direction &&
                score.misses == note.misses && score.questions == note.questions) {
                score.review = true;
                break;
            }
        }
    }
}

void markFromHistoryOf(const QString& scorePath, scorelines::ScoreHistory& scores)
{
    const wordhistory::ReadResult read =
        wordhistory::readFile(recordfiles::historyFileOfScoreFile(scorePath));
    if (read.failure.isEmpty())
        mark(scores, read.history.reviewNotes());
}

} // namespace reviewdrills
