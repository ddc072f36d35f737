// The lines of a UTF-16 text, split by its code units: a byte 0x0A or 0x0D alone may be half of
// any character (上 is 0A 4E in UTF-16 LE).
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class WideLines
{
public:
    WideLines(QByteArray bytes, bool bigEndian);

    bool atEnd() const { return next >= bytes.size(); }
    // At most about limit bytes of the current line; lineEnded tells whether they finish it, and
    // end is then its line end in ASCII ("\r\n", "\r" or "\n"; empty for a line the end of the
    // text cut off).
    QByteArray readLinePart(qsizetype limit, bool& lineEnded, QByteArrayView& end);
    qsizetype position() const { return next; }

private:
    char16_t unitAt(qsizetype at) const;

    QByteArray bytes;
    bool bigEndian;
    qsizetype next = 0;
};
