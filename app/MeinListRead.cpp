// Reading the chosen word list, whatever kind of file it is, into the quiz state.
#include "app/Mein.h"

#include "app/ListReadAway.h"
#include "app/BlankLineQuestion.h"
#include "desktop/StatusNotice.h"
#include "editor/Editer.h"
#include "wordlists/ChosenEncoding.h"
#include "wordlists/ListReaders.h"

#include <QStatusBar>
#include <QStringList>
#include <algorithm>

bool TFormStart::readChosenList()
{
    // Cleared first so that a failed read leaves no blank line from the previous list for
    // mendBlankLineFirst to offer.
    blankLineShift = 0;
    DataFile.assign(WordFileName);
    wordlists::WordList list;
    // The encoding the user chose in the editor where the bytes could not tell it.
    const std::optional<TextEncoding> chosen = wordlists::chosenEncoding(WordFileName);
    std::optional<TextFormat> chosenFormat;
    try {
        DataFile.reset();
        const qint64 size = DataFile.size();
        // Checked before readAll, so a file over the limit for its kind is never loaded into
        // memory.
        if (size > wordlists::largestListOf(WordFileName))
            throw Failure(wordlists::tooLargeText(WordFileName, size));
        // Each reader knows where its kind of file ends.
        DataFile.setStopsAtEndOfFileByte(false);
        wordlists::ListFile file{WordFileName, DataFile.readAll()};
        // Where the user picked an encoding, the file's bytes are replaced by their reading in it,
        // and that choice's format is later used to write the score file.
        if (chosen) {
            wordlists::ChosenList read = wordlists::inChosenEncoding(file, *chosen);
            file = std::move(read.file);
            chosenFormat = read.format;
        }
        // Closed before the possibly long read, which needs only the bytes already in memory.
        DataFile.close();
        list = listread::readKeepingWindowDrawn(file);
    } catch (...) {
        // The file must not stay open behind the error box.
        try {
            DataFile.close();
        } catch (...) {
        }
        // Whatever failed, the deck is dropped and the same exception goes on to the caller.
        dropDeck();
        throw;
    }
    if (list.problem != wordlists::ListProblem::none) {
        // A picture or a broken file drilled as text would only ask garbage.
        dropDeck();
        throw Failure(wordlists::problemText(WordFileName, list));
    }
    // The words keep the encoding they were read in, while listFileFormat decides how the score
    // file is written.
    wordListFormat = {list.wordEncoding, false, list.fileFormat.lineEnd};
    listFileFormat = chosenFormat.value_or(list.fileFormat);
    blankLineShift = list.shiftingBlankLine;
    listPairs = std::move(list.pairs);
    // The first pairs, at most WordArray::last of them, fill the word list; offerReview may later
    // replace them with the due pairs or a deal by need.
    std::vector<int> first;
    for (int n = 0; n < int(std::min<std::size_t>(listPairs.size(), WordArray::last)); ++n)
        first.push_back(n);
    takeListPairs(first);
    // Cleared so that recordings of the previous list never play for this one.
    deckRecordings.clear();
    for (auto it = list.recordings.cbegin(); it != list.recordings.cend(); ++it)
        deckRecordings.insert(wordText(it.key()), it.value());
    QStringList notices;
    if (!list.notice.isEmpty())
        notices << list.notice;
    QStringList skipped;
    if (list.skippedCloze > 0)
        skipped << QStringLiteral("穴埋め（クローズ）の %1 枚").arg(list.skippedCloze);
    if (list.skipped > 0)
        skipped << QStringLiteral("英語か日本語の片方がない %1 語").arg(list.skipped);
    if (!skipped.isEmpty())
        notices << QStringLiteral("%1は出題しません").arg(skipped.join(QStringLiteral("と、")));
    if (!notices.isEmpty())
        statusnotice::post(*StatusBar1, notices.join(QStringLiteral("。")));
    return listPairs.size() > std::size_t(WordArray::last);
}

// Copies the given positions, in order, into slots 1 onward and stops once the arrays are full;
// WordCount becomes the number copied, 0 for no positions.
void TFormStart::takeListPairs(const std::vector<int>& positions)
{
    int n = 0;
    for (const int position : positions) {
        if (n == WordArray::last)
            break;
        ++n;
        EnglishWords[n] = listPairs[std::size_t(position)].english;
        JapaneseWords[n] = listPairs[std::size_t(position)].japanese;
        LineBuffer = JapaneseWords[n];
    }
    WordCount = n;
}

bool TFormStart::mendBlankLineFirst()
{
    // Asks only when the read found a shifting blank line; on yes the deck is dropped and the
    // editor opens at that line.
    if (blankLineShift == 0 || !askToMendBlankLine(this, WordFileName, blankLineShift))
        return false;
    dropDeck();
    FormEdit->showModalAt(WordFileName, blankLineShift);
    return true;
}
