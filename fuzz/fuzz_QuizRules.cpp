// The word-list rules: pairs read two lines at a time, a deal that places every pair exactly once,
// and the answer checks, against the rules read straight from the bytes.
#include "FuzzSupport.h"
#include "app/QuizArrays.h"
#include "app/QuizRandom.h"
#include "app/QuizRules.h"
#include "text/TextFormat.h"
#include "wordlists/TwoLineReader.h"

#include <algorithm>

namespace {

// A word list's lines: a byte-order mark passed over, nothing after the first 0x1A, CR LF, CR
// and LF each a line end, the last line needing none.
QList<QByteArray> listLines(QByteArray bytes, bool byteOrderMark)
{
    if (byteOrderMark)
        bytes.remove(0, 3);
    if (bytes.contains('\x1a'))
        bytes.truncate(bytes.indexOf('\x1a'));
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines << std::exchange(line, QByteArray());
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += bytes[i];
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QByteArray upper(QByteArray text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

void checkPairs(const QByteArray& bytes)
{
    const DetectedFormat format = detectFormat(bytes);
    const wordlists::WordList list =
        wordlists::TwoLineReader().read({QStringLiteral("words.txt"), bytes});
    if (format.unreadable != Unreadable::none) {
        FUZZ_CHECK(list.problem == wordlists::ListProblem::notText && list.pairs.empty());
        return;
    }
    // Words of the other encodings are held converted; these two keep the file's bytes.
    if (format.encoding != TextEncoding::shiftJis && format.encoding != TextEncoding::utf8)
        return;

    // Lines two by two, English first; an odd last line gets an empty Japanese side; two blank
    // lines make no pair.
    const QList<QByteArray> lines = listLines(bytes, format.byteOrderMark);
    std::vector<wordlists::WordPair> pairs;
    for (qsizetype i = 0; i < lines.size(); i += 2)
        if (!lines[i].isEmpty() || !lines.value(i + 1).isEmpty())
            pairs.push_back({lines[i], lines.value(i + 1)});
    FUZZ_CHECK(list.pairs == pairs);
}

void checkDeal(int count, std::uint32_t seed)
{
    WordArray english;
    WordArray japanese;
    for (int k = 1; k <= count; ++k) {
        english[k] = "e" + QByteArray::number(k);
        japanese[k] = "j" + QByteArray::number(k);
    }
    FlagArray dealt;
    WordArray deckEnglish;
    WordArray deckJapanese;
    QuizRandom random(seed);
    quiz::deal(count, english, japanese, dealt, deckEnglish, deckJapanese, random);
    // Every pair once, each side still with its own other side.
    QList<int> placed;
    for (int j = 1; j <= count; ++j) {
        const int k = deckEnglish[j].mid(1).toInt();
        FUZZ_CHECK(k >= 1 && k <= count);
        FUZZ_CHECK(deckJapanese[j] == japanese[k]);
        FUZZ_CHECK(dealt[k] == 1);
        placed << k;
    }
    std::sort(placed.begin(), placed.end());
    FUZZ_CHECK(std::adjacent_find(placed.begin(), placed.end()) == placed.end());
    for (int j = count + 1; j <= WordArray::last; ++j)
        FUZZ_CHECK(deckEnglish[j].isEmpty());
}

void checkAnswers(const QByteArray& answer, const QByteArray& expected)
{
    const QByteArray upperAnswer = quiz::upperCase(answer);
    FUZZ_CHECK(upperAnswer == upper(answer));
    // Mode 1 wants the whole word, mode 0 any piece of it (an empty side only an empty answer);
    // upper case is as good as lower.
    FUZZ_CHECK(quiz::isRightAnswer(1, answer, expected) == (upper(answer) == upper(expected)));
    FUZZ_CHECK(quiz::isRightAnswer(0, answer, expected) ==
               (expected.isEmpty() ? answer.isEmpty()
                                   : !answer.isEmpty() && upper(expected).contains(upper(answer))));
    const int position = quiz::bytePosition(answer, expected);
    FUZZ_CHECK(position ==
               (answer.isEmpty() || expected.isEmpty() ? 0 : int(expected.indexOf(answer)) + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const int count = input.byte() % (WordArray::last + 1);
    const std::uint32_t seed = std::uint32_t(input.byte()) << 24 |
                               std::uint32_t(input.byte()) << 16 |
                               std::uint32_t(input.byte()) << 8 | input.byte();
    const QByteArray bytes = input.rest();
    checkPairs(bytes);
    checkDeal(count, seed);
    const qsizetype split = bytes.indexOf('\0');
    if (split >= 0)
        checkAnswers(bytes.left(split), bytes.mid(split + 1));
    else
        checkAnswers(bytes.left(bytes.size() / 3), bytes);
    return 0;
}
