// A blank line where the two-line rule does not expect one: every pair after it is read shifted by
// a line ("dog" asks for ねこ), or a word is left without its other side.
#pragma once

#include <QByteArray>
#include <QList>

namespace wordlists {

// The first blank line (counted from 1) that puts a line on the wrong side of its pair: one inside
// a pair, or a run of blank lines of odd length between pairs, with words after it. Blank lines at
// the end, and pairs of blank lines between pairs, shift nothing. 0 when there is none.
int shiftingBlankLine(const QList<QByteArray>& lines);

} // namespace wordlists
