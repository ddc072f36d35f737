// Which pairs of a list longer than one drill are dealt, when the list has a history: the pairs
// due for review first, the one due longest first, then pairs never drilled in the direction, in
// list order, then (where room is left) those not yet due, the soonest due first. The drill's
// room stays 100 pairs: what does not fit comes in a later drill.
#pragma once

#include "record/WordHistory.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace quiz {

// Pairs as the learner sees them (English, Japanese), in list order.
using PairTexts = std::vector<std::pair<QString, QString>>;

// Every pair's position in the list (from 0), most needed first. With dueOnly, only the pairs
// the history counts as due (never drilled, or due today or earlier).
std::vector<int> pairsByNeed(const PairTexts& pairs, const wordhistory::History& history,
                             wordhistory::Direction direction, QDate today, bool dueOnly);

} // namespace quiz
