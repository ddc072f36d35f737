/*
 * Splits UTF-16 bytes into lines by whole code units and hands each line out in parts no longer
 * than the caller's limit. The read position in next carries over from one readLinePart call to
 * the next, so parts come in file order.
 */
#include "text/WideLines.h"

WideLines::WideLines(QByteArray bytes, bool bigEndian)
    : bytes(std::move(bytes)), bigEndian(bigEndian)
{
}

char16_t WideLines::unitAt(qsizetype at) const
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return bigEndian ? char16_t(data[0] << 8 | data[1]) : char16_t(data[1] << 8 | data[0]);
}

QByteArray WideLines::readLinePart(qsizetype limit, bool& lineEnded, QByteArrayView& end)
{
    const qsizetype start = next;
    // Whole code units only, so a part never ends inside one.
    const qsizetype stop = std::min(bytes.size(), start + std::max<qsizetype>(2, limit & ~1));
    end = {};
    qsizetype at = start;
    for (; at + 1 < stop; at += 2) {
        const char16_t unit = unitAt(at);
        if (unit != u'\r' && unit != u'\n')
            continue;
        next = at + 2;
        // The LF is looked for against the whole text, not against stop, so a CR LF is one line
        // end even when the LF lies just beyond this part.
        if (unit == u'\r' && next + 1 < bytes.size() && unitAt(next) == u'\n') {
            next += 2;
            end = QByteArrayView("\r\n");
        } else {
            end = unit == u'\r' ? QByteArrayView("\r") : QByteArrayView("\n");
        }
        lineEnded = true;
        return bytes.sliced(start, at - start);
    }
    // An odd last byte belongs to the line it ends.
    if (stop == bytes.size())
        at = stop;
    next = at;
    lineEnded = next >= bytes.size();
    return bytes.sliced(start, at - start);
}
