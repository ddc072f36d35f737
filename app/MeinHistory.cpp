// The history beside the word list: the review of the due pairs when a list is opened, and the
// record of every pair at the end of a drill of the list.
#include "app/Mein.h"

#include "app/QuizDialogs.h"
#include "app/QuizRules.h"
#include "desktop/StatusNotice.h"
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

void TFormStart::offerReview()
{
    const QString path = historyFileName();
    if (path.isEmpty() || WordCount == 0)
        return;
    const wordhistory::ReadResult read = wordhistory::readFile(path);
    if (read.absent)
        return;
    if (!read.failure.isEmpty()) {
        statusnotice::post(*StatusBar1, cannotReadText(path, read.failure,
                                                       QStringLiteral("復習の単語を選べません")));
        return;
    }
    const wordhistory::Direction direction = wordhistory::directionOfMode(QuizMode);
    const QDate today = wallclock::today();
    std::vector<int> due;
    for (int i = 1; i <= WordCount; ++i) {
        if (read.history.isDue(wordText(EnglishWords[i]), wordText(JapaneseWords[i]), direction,
                               today))
            due.push_back(i);
    }
    // A list all due is a list as if new; one with nothing due is drilled whole, as asked.
    if (due.empty() || int(due.size()) == WordCount)
        return;
    if (!askReview(this, WordCount, int(due.size())))
        return;
    // The due pairs keep their order in the list; the deal shuffles them as any list.
    int n = 0;
    for (const int i : due) {
        ++n;
        EnglishWords[n] = EnglishWords[i];
        JapaneseWords[n] = JapaneseWords[i];
    }
    WordCount = n;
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
        statusnotice::post(*StatusBar1, cannotReadText(path, update.failure,
                                                       QStringLiteral("この練習を記録しません")));
    else if (update.outcome == wordhistory::FileUpdate::unwritable)
        statusnotice::post(*StatusBar1, QStringLiteral("学習記録 %1 を書き込めませんでした（%2）")
                                            .arg(QDir::toNativeSeparators(path), update.failure));
}
