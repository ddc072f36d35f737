// Reading the chosen word list, whatever kind of file it is, into the quiz state.
#include "app/Mein.h"

#include "app/ListReadAway.h"
#include "wordlists/ListReaders.h"

#include <QStatusBar>
#include <QStringList>
#include <algorithm>

bool TFormStart::readChosenList()
{
    DataFile.assign(WordFileName);
    wordlists::WordList list;
    try {
        DataFile.reset();
        const qint64 size = DataFile.size();
        if (size > wordlists::largestList)
            throw Failure(wordlists::tooLargeText(WordFileName, size));
        // Each reader knows where its kind of file ends.
        DataFile.setStopsAtEndOfFileByte(false);
        const wordlists::ListFile file{WordFileName, DataFile.readAll()};
        DataFile.close();
        list = listread::readKeepingWindowDrawn(file);
    } catch (...) {
        // The file must not stay open behind the error box.
        try {
            DataFile.close();
        } catch (...) {
        }
        dropDeck();
        throw;
    }
    if (list.problem != wordlists::ListProblem::none) {
        // A picture or a broken file drilled as text would only ask garbage.
        dropDeck();
        throw Failure(wordlists::problemText(WordFileName, list));
    }
    const int count = int(std::min<std::size_t>(list.pairs.size(), WordArray::last));
    for (int n = 1; n <= count; ++n) {
        EnglishWords[n] = list.pairs[n - 1].english;
        JapaneseWords[n] = list.pairs[n - 1].japanese;
        LineBuffer = JapaneseWords[n];
    }
    WordCount = count;
    wordListFormat = {list.wordEncoding, false, list.fileFormat.lineEnd};
    listFileFormat = list.fileFormat;
    QStringList notices;
    if (!list.notice.isEmpty())
        notices << list.notice;
    if (list.skipped > 0)
        notices << QStringLiteral("英語か日本語の片方がない %1 語は出題しません").arg(list.skipped);
    if (!notices.isEmpty())
        StatusBar1->showMessage(notices.join(QStringLiteral("。")));
    return list.pairs.size() > std::size_t(WordArray::last);
}
