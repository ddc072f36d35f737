/*
 * Reports why a file is no list, reading no pair from it.
 */
#include "wordlists/UnknownReader.h"

namespace wordlists {

WordList UnknownReader::read(const ListFile& file) const
{
    WordList list;
    list.problem = ListProblem::notText;
    list.unreadable = detectFormat(file.bytes).unreadable;
    // Bytes detectFormat finds no fault with are still reported, as undecodable.
    if (list.unreadable == Unreadable::none)
        list.unreadable = Unreadable::undecodable;
    return list;
}

} // namespace wordlists
