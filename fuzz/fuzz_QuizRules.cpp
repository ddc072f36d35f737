// The word-list rules: pairs read two lines at a time, a deal that places every pair exactly once,
// and the answer checks, against the rules read straight from the bytes; the hints only ever mark
// characters of the model answer. A character with two codes is the same character in either.
#include "FuzzSupport.h"
#include "app/AnswerAlternatives.h"
#include "app/AnswerHint.h"
#include "app/QuizArrays.h"
#include "app/QuizRandom.h"
#include "app/QuizRules.h"
#include "text/RawByte.h"
#include "text/SjisText.h"
#include "text/TextCodec.h"
#include "text/TextFormat.h"
#include "wordlists/TwoLineReader.h"

#include <algorithm>

namespace {

// A word list's lines: a byte-order mark passed over, nothing after the first 0x1A, CR LF, CR
// and LF each a line end, the last line needing none; in UTF-8 a mark inside is no character.
QList<QByteArray> listLines(QByteArray bytes, bool byteOrderMark, bool utf8)
{
    if (byteOrderMark)
        bytes.remove(0, 3);
    if (bytes.contains('\x1a'))
        bytes.truncate(bytes.indexOf('\x1a'));
    if (utf8)
        bytes.replace("\xEF\xBB\xBF", "");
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

// A Shift-JIS text's characters, read straight from the converter: a byte above 0x7F and the
// next are one character when the converter reads them as one.
QByteArrayList characters(const QByteArray& bytes)
{
    QByteArrayList chars;
    for (qsizetype i = 0; i < bytes.size();) {
        if (quint8(bytes[i]) >= 0x80 && i + 1 < bytes.size()) {
            const QString one = sjis::toUnicode(bytes.mid(i, 2));
            if (one.size() == 1 && !rawbyte::isRawByte(one[0])) {
                chars << bytes.mid(i, 2);
                i += 2;
                continue;
            }
        }
        chars << bytes.mid(i, 1);
        ++i;
    }
    return chars;
}

// Each two-byte character in the code the converter writes it in: NEC and IBM codes of one
// character are one character to the judgement.
QByteArrayList oneCode(QByteArrayList chars)
{
    for (QByteArray& c : chars)
        if (c.size() == 2)
            c = sjis::fromUnicode(sjis::toUnicode(c)).value_or(c);
    return chars;
}

QByteArrayList upper(QByteArrayList chars)
{
    for (QByteArray& c : chars)
        if (c.size() == 1 && c[0] >= 'a' && c[0] <= 'z')
            c[0] = char(c[0] - 'a' + 'A');
    return chars;
}

bool isRun(const QByteArrayList& part, const QByteArrayList& whole)
{
    for (qsizetype at = 0; at + part.size() <= whole.size(); ++at)
        if (whole.mid(at, part.size()) == part)
            return true;
    return false;
}

QByteArray upperAscii(QByteArray text)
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
    const QList<QByteArray> lines =
        listLines(bytes, format.byteOrderMark, format.encoding == TextEncoding::utf8);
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
    // Shift-JIS: a..z fold in single-byte characters only; mode 1 wants the whole word, mode 0
    // a run of whole characters (an empty side only an empty answer).
    const TextEncoding sj = TextEncoding::shiftJis;
    FUZZ_CHECK(quiz::upperCase(answer, sj) == upper(characters(answer)).join());
    const QByteArrayList typed = upper(oneCode(characters(answer)));
    const QByteArrayList model = upper(oneCode(characters(expected)));
    FUZZ_CHECK(quiz::isRightAnswer(1, answer, expected, sj) == (typed == model));
    FUZZ_CHECK(quiz::isRightAnswer(0, answer, expected, sj) ==
               (expected.isEmpty() ? answer.isEmpty() : !answer.isEmpty() && isRun(typed, model)));
    const int position = quiz::bytePosition(answer, expected, sj);
    FUZZ_CHECK(position == 0 || expected.mid(position - 1).startsWith(answer));
    FUZZ_CHECK((position > 0) ==
               (!answer.isEmpty() && isRun(characters(answer), characters(expected))));

    // UTF-8: every word answers itself, in either case of its ASCII letters, and mode 1 is an
    // equality.
    const TextEncoding u8 = TextEncoding::utf8;
    FUZZ_CHECK(quiz::isRightAnswer(1, expected, expected, u8));
    FUZZ_CHECK(quiz::isRightAnswer(0, expected, expected, u8));
    FUZZ_CHECK(quiz::isRightAnswer(1, upperAscii(expected), expected, u8));
    FUZZ_CHECK(quiz::isRightAnswer(1, answer, expected, u8) ==
               quiz::isRightAnswer(1, expected, answer, u8));
    FUZZ_CHECK(quiz::isRightAnswer(0, upperAscii(answer), expected, u8) ==
               quiz::isRightAnswer(0, answer, expected, u8));

    // Alternatives widen the judgement of English lines with their marks only, and every
    // alternative answers its own line.
    for (const TextEncoding encoding : {sj, u8}) {
        const QList<QByteArray> alternatives = quiz::englishAlternatives(expected);
        if (alternatives.isEmpty())
            FUZZ_CHECK(quiz::isAcceptedAnswer(1, answer, expected, encoding) ==
                       quiz::isRightAnswer(1, answer, expected, encoding));
        for (const QByteArray& alternative : alternatives)
            FUZZ_CHECK(quiz::isAcceptedAnswer(1, alternative, expected, encoding));
        FUZZ_CHECK(quiz::isAcceptedAnswer(0, answer, expected, encoding) ==
                   quiz::isRightAnswer(0, answer, expected, encoding));
    }

    // A hint marks only characters of the model answer as shown.
    for (const TextEncoding encoding : {sj, u8}) {
        const quiz::AnswerHint hint =
            quiz::answerHint(1, textcodec::toUnicode(answer, encoding), expected, encoding);
        const qsizetype shown = textcodec::toUnicode(expected, encoding).size();
        for (qsizetype at : hint.marked)
            FUZZ_CHECK(at >= 0 && at < shown);
        FUZZ_CHECK(hint.marked.isEmpty() || !hint.text.isEmpty());
    }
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
