// The history beside the word list: the review of the due pairs when a list is opened, and the
// record of every pair at the end of a drill of the list.
#include "app/Mein.h"

#include "app/DealByNeed.h"
#include "app/QuizDialogs.h"
#include "app/QuizRules.h"
#include "desktop/StatusNotice.h"
#include "record/RecordFiles.h"
#include "record/RecordHome.h"
#include "record/WallClock.h"
#include "record/WordHistory.h"

#include <QDir>
#include <QFileInfo>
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
    const QString path = recordfiles::historyFileOf(WordFileName);
    // A score file or a history drilled as a list keeps no history of its own.
    if (path == WordFileName || recordfiles::scoreFileOf(WordFileName) == WordFileName)
        return {};
    return recordhome::placeOf(path);
}

void TFormStart::tellWhereRecordIsKept()
{
    const QString folder = QFileInfo(ScoreFileName).absolutePath();
    if (recordFoldersTold.contains(folder))
        return;
    recordFoldersTold.insert(folder);
    statusnotice::post(
        *StatusBar1,
        QStringLiteral("単語リストのフォルダーに書き込めないため、成績と学習記録は %1 に記録します")
            .arg(QDir::toNativeSeparators(folder)));
}

int TFormStart::offerReview()
{
    drillIsReview = false;
    recordPairs.clear();
    recordPairs.reserve(listPairs.size());
    for (const wordlists::WordPair& pair : listPairs)
        recordPairs.push_back({wordText(pair.english), wordText(pair.japanese)});
    const QString path = historyFileName();
    if (path.isEmpty() || listPairs.empty())
        return -1;
    wordhistory::ReadResult read = wordhistory::readFile(path, wordListFormat.encoding);
    if (read.absent)
        return -1;
    if (!read.failure.isEmpty()) {
        statusnotice::post(*StatusBar1, cannotReadText(path, read.failure,
                                                       QStringLiteral("復習の単語を選べません")));
        return -1;
    }
    // A pair edited since its last drill is due as its record says, not as a new pair.
    read.history.matchList(recordPairs);
    const wordhistory::Direction direction = wordhistory::directionOfMode(QuizMode);
    const QDate today = wallclock::today();
    quiz::PairTexts pairs;
    pairs.reserve(recordPairs.size());
    for (const wordhistory::Pair& pair : recordPairs)
        pairs.emplace_back(pair.english, pair.japanese);
    std::vector<int> due;
    for (int i = 0; i < int(pairs.size()); ++i) {
        if (read.history.isDue(pairs[i].first, pairs[i].second, direction, today))
            due.push_back(i);
    }
    const int all = int(pairs.size());
    // A list all due is a list as if new; one with nothing due is drilled whole, as asked.
    const bool dueOnly =
        !due.empty() && int(due.size()) != all && askReview(this, all, int(due.size()));
    drillIsReview = dueOnly;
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
            {wordText(DeckEnglish[k]), wordText(DeckJapanese[k]), missesOf[k] == 0});
    const wordhistory::Direction direction = wordhistory::directionOfMode(QuizMode);
    const QDate today = wallclock::today();
    wordhistory::DrillContext context{recordPairs, wordListFormat.encoding, std::nullopt};
    if (drillIsReview)
        context.review = wordhistory::ReviewNote{today, direction, MissCount, WordCount};
    recordhome::makeRoomFor(path);
    const wordhistory::UpdateResult update =
        wordhistory::recordDrillInFile(path, direction, outcomes, today, context);
    // What cannot be read is not written over.
    if (update.outcome == wordhistory::FileUpdate::unreadable)
        statusnotice::post(*StatusBar1, cannotReadText(path, update.failure,
                                                       QStringLiteral("この練習を記録しません")));
    else if (update.outcome == wordhistory::FileUpdate::unwritable)
        statusnotice::post(*StatusBar1, QStringLiteral("学習記録 %1 を書き込めませんでした（%2）")
                                            .arg(QDir::toNativeSeparators(path), update.failure));
    else
        tellHistoryNotices(path, update);
}

void TFormStart::tellHistoryNotices(const QString& path, const wordhistory::UpdateResult& update)
{
    QStringList notices;
    QStringList lines;
    for (const qsizetype line : update.brokenLines) {
        const QString told = path + QStringLiteral(":%1").arg(line);
        if (historyNoticesTold.contains(told))
            continue;
        historyNoticesTold.insert(told);
        lines << QString::number(line);
    }
    if (!lines.isEmpty())
        notices << QStringLiteral("学習記録 %1 の %2 行目は読めないため、そのまま残し、その単語は"
                                  "初めての単語として記録しました")
                       .arg(QDir::toNativeSeparators(path), lines.join(QStringLiteral("、")));
    const QString ahead = path + QStringLiteral(":ahead");
    if (update.datesAheadOfClock && !historyNoticesTold.contains(ahead)) {
        historyNoticesTold.insert(ahead);
        notices << QStringLiteral("学習記録 %1 に今日より後の日付がありました。練習した単語は"
                                  "今日から数え直しました（記録は消えていません）")
                       .arg(QDir::toNativeSeparators(path));
    }
    if (!notices.isEmpty())
        statusnotice::post(*StatusBar1, notices.join(QStringLiteral("　")));
}
