// The quiz keeps its words in arrays of 100 entries indexed from 1.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <stdexcept>

template <class Entry> class OneBasedArray
{
public:
    static constexpr int first = 1;
    static constexpr int last = 100;

    // An index outside 1..100 is a fault of the caller, never a silent write past the end.
    Entry& operator[](int index) { return entries.at(slot(index)); }
    const Entry& operator[](int index) const { return entries.at(slot(index)); }

private:
    static std::size_t slot(int index)
    {
        if (index < first || index > last)
            throw std::out_of_range("quiz array index outside 1..100");
        return static_cast<std::size_t>(index - first);
    }
    std::array<Entry, last> entries{};
};

// A Shift-JIS word, bytes as read from the word list.
using WordArray = OneBasedArray<QByteArray>;
using FlagArray = OneBasedArray<std::uint8_t>;
