// The history beside the word list: the review of the due pairs when a list is opened, and the
// record of every pair at the end of a drill of the list.
#include "app/Mein.h"

#include "app/DealByNeed.h"
#include "app/QuizDialogs.h"
#include "app/QuizRules.h"
#include "record/WallClock.h"
#include "record/WordHistory.h"

#include <QDir>
#include <QStatusBar>
#include <vector>

namespace {

// What is left undone is said: the review question when a list is opened, the record at the end.
QString cannotReadText(const QString& path, const QString& why, const QString& undone)
{
    return QStringLiteral("学習記録 %1 を読み込めないため、%2（%3）")
        .arg(QDir::toNativeSeparators(path), undone, why);
}

} // namespace

QString TFormStart::historyFileName() const
{
    const QString path = quiz::changeExtension(WordFileName, QStringLiteral(".hst"));
    // A score file or a history drilled as a list keeps no history of its own.
    if (path == WordFileName ||
        quiz::changeExtension(WordFileName, QStringLiteral(".scr")) == WordFileName)
        return {};
    return path;
}

int TFormStart::offerReview()
{
    const QString path = historyFileName();
    if (path.isEmpty() || listPairs.empty())
        return -1;
    const wordhistory::ReadResult read = wordhistory::readFile(path);
    if (read.absent)
        return -1;
    if (!read.failure.isEmpty()) {
        StatusBar1->showMessage(
            cannotReadText(path, read.failure, QStringLiteral("復習の単語を選べません")));
        return -1;
    }
    const wordhistory::Direction direction = wordhistory::directionOfMode(QuizMode);
    const QDate today = wallclock::today();
    quiz::PairTexts pairs;
    pairs.reserve(listPairs.size());
    for (const wordlists::WordPair& pair : listPairs)
        pairs.emplace_back(wordText(pair.english), wordText(pair.japanese));
    std::vector<int> due;
    for (int i = 0; i < int(pairs.size()); ++i) {
        if (read.history.isDue(pairs[i].first, pairs[i].second, direction, today))
            due.push_back(i);
    }
    const int all = int(pairs.size());
    // A list all due is a list as if new; one with nothing due is drilled whole, as asked.
    const bool dueOnly =
        !due.empty() && int(due.size()) != all && askReview(this, all, int(due.size()));
    if (all <= WordArray::last) {
        // The due pairs keep their order in the list; the deal shuffles them as any list.
        if (dueOnly)
            takeListPairs(due);
        return -1;
    }
    takeListPairs(quiz::pairsByNeed(pairs, read.history, direction, today, dueOnly));
    return dueOnly ? int(due.size()) : all;
}

void TFormStart::updateHistory()
{
    const QString path = historyFileName();
    if (path.isEmpty())
        return;
    // Read again now rather than kept from the opening: another drill of the same list may
    // have ended since.
    std::vector<wordhistory::Outcome> outcomes;
    for (int k = 1; k <= WordCount; ++k)
        outcomes.push_back(
            {wordText(DeckEnglish[k]), wordText(DeckJapanese[k]), missedAtFirst[k] == 0});
    const wordhistory::UpdateResult update = wordhistory::recordDrillInFile(
        path, wordhistory::directionOfMode(QuizMode), outcomes, wallclock::today());
    // What cannot be read is not written over.
    if (update.outcome == wordhistory::FileUpdate::unreadable)
        StatusBar1->showMessage(
            cannotReadText(path, update.failure, QStringLiteral("この練習を記録しません")));
    else if (update.outcome == wordhistory::FileUpdate::unwritable)
        StatusBar1->showMessage(QStringLiteral("学習記録 %1 を書き込めませんでした")
                                    .arg(QDir::toNativeSeparators(path)));
}
