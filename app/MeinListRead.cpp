// Reading the chosen word list, whatever kind of file it is, into the quiz state.
#include "app/Mein.h"

#include "app/BlankLineQuestion.h"
#include "desktop/StatusNotice.h"
#include "editor/Editer.h"
#include "wordlists/ChosenEncoding.h"
#include "wordlists/ListReaders.h"

#include <QStatusBar>
#include <algorithm>

bool TFormStart::readChosenList()
{
    blankLineShift = 0;
    DataFile.assign(WordFileName);
    wordlists::WordList list;
    // The encoding the user chose in the editor where the bytes could not tell it.
    const std::optional<TextEncoding> chosen = wordlists::chosenEncoding(WordFileName);
    std::optional<TextFormat> chosenFormat;
    try {
        DataFile.reset();
        // Each reader knows where its kind of file ends.
        DataFile.setStopsAtEndOfFileByte(false);
        wordlists::ListFile file{WordFileName, DataFile.readAll()};
        if (chosen) {
            wordlists::ChosenList read = wordlists::inChosenEncoding(file, *chosen);
            file = std::move(read.file);
            chosenFormat = read.format;
        }
        list = wordlists::readWordList(file);
        DataFile.close();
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
    listFileFormat = chosenFormat.value_or(list.fileFormat);
    blankLineShift = list.shiftingBlankLine;
    if (list.skipped > 0)
        statusnotice::post(
            *StatusBar1,
            QStringLiteral("英語か日本語の片方がない %1 語は出題しません").arg(list.skipped));
    return list.pairs.size() > std::size_t(WordArray::last);
}

bool TFormStart::mendBlankLineFirst()
{
    if (blankLineShift == 0 || !askToMendBlankLine(this, WordFileName, blankLineShift))
        return false;
    dropDeck();
    FormEdit->showModalAt(WordFileName, blankLineShift);
    return true;
}
