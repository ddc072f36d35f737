/*
 * Orders a list's pairs for one direction by looking each up in the history: due pairs, then pairs
 * with no record, then pairs not yet due. The result holds list positions, not pairs.
 */
#include "app/DealByNeed.h"

#include <algorithm>

namespace quiz {

std::vector<int> pairsByNeed(const PairTexts& pairs, const wordhistory::History& history,
                             wordhistory::Direction direction, QDate today, bool dueOnly)
{
    struct Ranked
    {
        int position;
        // 0 due, 1 never drilled, 2 not yet due.
        int kind;
        QDate due;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(pairs.size());
    for (int i = 0; i < int(pairs.size()); ++i) {
        const wordhistory::Record* record =
            history.find(pairs[i].first, pairs[i].second, direction);
        if (!record)
            ranked.push_back({i, 1, {}});
        else if (history.isDue(pairs[i].first, pairs[i].second, direction, today))
            ranked.push_back({i, 0, record->due});
        else if (!dueOnly)
            ranked.push_back({i, 2, record->due});
    }
    // Stable: pairs alike in need keep their list order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        // Due and not-yet-due pairs go earliest date first; pairs never drilled compare equal, and
        // the stable sort keeps them in list order.
        return a.kind != 1 && a.due < b.due;
    });
    std::vector<int> order;
    order.reserve(ranked.size());
    for (const Ranked& r : ranked)
        order.push_back(r.position);
    return order;
}

} // namespace quiz
