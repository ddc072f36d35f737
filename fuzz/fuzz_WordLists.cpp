// The word list readers: whatever the bytes and whatever the file is named, a list is read or
// refused, never half of each; no pair is blank;
// a file that is no text in a known encoding is never read as pairs; no word holds a line break
// or a byte-order mark.
#include "FuzzSupport.h"
#include "text/TextFormat.h"
#include "wordlists/ListReaders.h"

namespace {

const char* const names[] = {"list.txt", "list.tsv", "list.csv", "list.kvtml", "list"};

// XML by content: the first text past a UTF-8 mark and blanks opens XML, and the head names
// kvtml.
bool kvtmlByContent(const QByteArray& bytes)
{
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (at < bytes.size() && blank(bytes.at(at)))
        ++at;
    const QByteArrayView text = QByteArrayView(bytes).sliced(at);
    return (text.startsWith("<?xml") || text.startsWith("<kvtml")) &&
           bytes.first(std::min<qsizetype>(bytes.size(), 1024)).contains("<kvtml");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const QString name = QLatin1String(names[input.byte() % std::size(names)]);
    const QByteArray bytes = input.rest();
    const wordlists::ListFile file{QStringLiteral("/lists/") + name, bytes};

    const wordlists::WordList list = wordlists::readWordList(file);
    FUZZ_CHECK(list.wordEncoding == TextEncoding::shiftJis ||
               list.wordEncoding == TextEncoding::utf8);
    if (list.problem != wordlists::ListProblem::none) {
        FUZZ_CHECK(list.pairs.empty());
        FUZZ_CHECK(!wordlists::problemText(file.path, list).isEmpty());
    }
    const bool xml = name.endsWith(QLatin1String(".kvtml")) || kvtmlByContent(bytes);
    if (!xml) {
        // Text lists: refused exactly when the bytes are no text in a known encoding.
        FUZZ_CHECK((list.problem != wordlists::ListProblem::none) ==
                   (detectFormat(bytes).unreadable != Unreadable::none));
    }
    for (const wordlists::WordPair& pair : list.pairs) {
        FUZZ_CHECK(!pair.english.isEmpty() || !pair.japanese.isEmpty());
        if (xml)
            FUZZ_CHECK(!pair.english.isEmpty() && !pair.japanese.isEmpty());
        // No word holds what the answer box cannot take, nor a byte-order mark.
        for (const QByteArray& word : {pair.english, pair.japanese}) {
            FUZZ_CHECK(!word.contains('\r') && !word.contains('\n'));
            if (!xml)
                FUZZ_CHECK(!word.contains('\x1a'));
            if (list.wordEncoding == TextEncoding::utf8)
                FUZZ_CHECK(!word.contains("\xEF\xBB\xBF"));
        }
    }
    // Reading is a function of the file alone.
    const wordlists::WordList again = wordlists::readWordList(file);
    FUZZ_CHECK(again.pairs == list.pairs && again.skipped == list.skipped &&
               again.problem == list.problem);
    return 0;
}
