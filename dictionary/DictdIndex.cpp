/*
 * Builds a table of the index's valid lines over its raw bytes and answers look-ups by binary
 * search on it. The constructor scans each line once and keeps the start and headword length of
 * every line that has a headword and two decodable numbers. It sorts them only when the file is
 * not already in case-folded order. find() searches with the same folded comparison and decodes a
 * line's numbers only when it matches; the two must order alike, or equal_range would miss
 * entries.
 */
#include "dictionary/DictdIndex.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace dictionary {

namespace {

// Folds ASCII capitals only: "Apple" and "apple" compare equal, "É" and "é" do not.
char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 0x20) : c;
}

bool foldedLess(QByteArrayView a, QByteArrayView b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned, so bytes of UTF-8 sequences (0x80 and up) sort after all of ASCII.
        return static_cast<unsigned char>(folded(x)) < static_cast<unsigned char>(folded(y));
    });
}

} // namespace

std::optional<qint64> decodeNumber(QByteArrayView digits)
{
    // Eight six-bit digits make at most 48 bits, so the sum below cannot overflow a qint64; an
    // empty field fails.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+')
            digit = 62;
        else if (c == '/')
            digit = 63;
        else
            return std::nullopt;
        // Most significant digit first: "Bc" is 1 × 64 + 28 = 92.
        value = value * 64 + digit;
    }
    return value;
}

DictdIndex::DictdIndex(QByteArray indexBytes) : bytes(std::move(indexBytes))
{
    // Positions are kept in 32 bits: an index is a few megabytes.
    if (bytes.size() >= std::numeric_limits<quint32>::max())
        bytes.clear();
    // One pass over each line: the first look-up waits for this over a few hundred thousand.
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    const auto found = [data](qsizetype from, qsizetype to, char c) -> qsizetype {
        const void* at = std::memchr(data + from, c, size_t(to - from));
        return at ? static_cast<const char*>(at) - data : -1;
    };
    const QByteArrayView all(data, size);
    // Grown once: on a large index each regrowth costs fresh pages and a copy.
    lines.reserve(size_t(std::count(data, data + size, '\n') + 1));
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = found(start, size, '\n');
        if (end < 0)
            end = size;
        const qsizetype tab1 = found(start, end, '\t');
        const qsizetype tab2 = tab1 < 0 ? -1 : found(tab1 + 1, end, '\t');
        // The headword must be non-empty (tab1 > start) and both numbers must decode. A line with
        // one tab has tab2 of -1, and a third tab or a trailing carriage return makes decodeNumber
        // fail, so such lines are dropped.
        if (tab2 > 0 && tab1 > start && decodeNumber(all.sliced(tab1 + 1, tab2 - tab1 - 1)) &&
            decodeNumber(all.sliced(tab2 + 1, end - tab2 - 1)))
            lines.push_back({quint32(start), quint32(tab1 - start)});
        start = end + 1;
    }
    const auto inOrder = [this](const Line& a, const Line& b) {
        return foldedLess(headword(a), headword(b));
    };
    // dictd writes its indexes in this order already: a sort would only cost the first look-up.
    if (!std::is_sorted(lines.begin(), lines.end(), inOrder))
        std::stable_sort(lines.begin(), lines.end(), inOrder);
}

QList<Article> DictdIndex::find(const QByteArray& word) const
{
    // equal_range calls this with the word on either side, so each argument is first turned into a
    // view, a Line through its headword.
    const auto less = [this](const auto& a, const auto& b) {
        const auto view = [this](const auto& x) -> QByteArrayView {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Line>)
                return headword(x);
            else
                return QByteArrayView(x);
        };
        return foldedLess(view(a), view(b));
    };
    const auto [first, last] = std::equal_range(lines.begin(), lines.end(), word, less);
    QList<Article> found;
    for (auto it = first; it != last; ++it) {
        const qsizetype start = it->start;
        // The constructor checked this line, so both tabs lie within it and the two dereferenced
        // decodes below hold values.
        const qsizetype tab1 = bytes.indexOf('\t', start);
        const qsizetype tab2 = bytes.indexOf('\t', tab1 + 1);
        qsizetype end = bytes.indexOf('\n', tab2);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView all(bytes);
        found.append({bytes.mid(start, tab1 - start),
                      *decodeNumber(all.sliced(tab1 + 1, tab2 - tab1 - 1)),
                      *decodeNumber(all.sliced(tab2 + 1, end - tab2 - 1))});
    }
    return found;
}

} // namespace dictionary
