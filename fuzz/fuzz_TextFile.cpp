// The line reader: whatever the bytes, every line-break mode, with and without the stop at 0x1A,
// read whole or in parts, across the reader's 64 KiB chunks, gives the lines a plain reading of
// the rules gives, and knows the file's format as detection does.
#include "FuzzSupport.h"
#include "text/TextFile.h"

namespace {

// The rules read straight from the bytes: the first 0x1A ends the file when it counts; CR, with
// an LF right after it, ends a line in the carriage-return rule; LF in the line-feed rule; any of
// CR LF, CR and LF in the other; the last line needs no line end.
QList<QByteArray> expectedLines(QByteArray bytes, LineBreaks breaks, bool stops)
{
    if (stops && bytes.contains('\x1a'))
        bytes.truncate(bytes.indexOf('\x1a'));
    const bool crEnds = breaks != LineBreaks::lineFeed;
    const bool lfEnds = breaks != LineBreaks::carriageReturn;
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if ((c == '\r' && crEnds) || (c == '\n' && lfEnds)) {
            lines << std::exchange(line, QByteArray());
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t options = input.byte();
    const std::uint8_t limitByte = input.byte();
    const LineBreaks breaks = LineBreaks(options % 3);
    const bool stops = options & 0x04;
    const bool wholeLines = options & 0x08;
    QByteArray bytes = input.rest();
    // Set off so that the bytes under test straddle the edge of the reader's first chunk.
    if (options & 0x10)
        bytes.prepend(QByteArray(64 * 1024 - (options >> 5) - 1, 'p'));

    const QString path = fuzz::scratchFile(QStringLiteral("lines.txt"), bytes);

    TextFile file;
    file.assign(path);
    file.reset();
    const DetectedFormat format = file.detectFormat();
    const DetectedFormat direct = detectFormat(bytes);
    FUZZ_CHECK(format.encoding == direct.encoding && format.lineEnd == direct.lineEnd &&
               format.byteOrderMark == direct.byteOrderMark);
    file.setLineBreaks(breaks);
    file.setStopsAtEndOfFileByte(stops);
    // A mark found before anything was read is passed over: three bytes in UTF-8, two in UTF-16.
    const qsizetype markSize = format.encoding == TextEncoding::utf8 ? 3 : 2;
    const QByteArray text = format.byteOrderMark ? bytes.mid(markSize) : bytes;

    QList<QByteArray> lines;
    const qsizetype limit = 1 + limitByte;
    qint64 read = file.bytesRead();
    while (!file.eof()) {
        if (wholeLines) {
            lines << file.readLine();
        } else {
            QByteArray line;
            bool lineEnded = false;
            do {
                const QByteArray part = file.readLinePart(limit, lineEnded);
                FUZZ_CHECK(part.size() <= limit);
                line += part;
            } while (!lineEnded && !file.eof());
            lines << line;
        }
        FUZZ_CHECK(file.bytesRead() > read && file.bytesRead() <= bytes.size());
        read = file.bytesRead();
    }
    // At the end a read gives an empty line.
    FUZZ_CHECK(file.readLine().isEmpty());
    file.close();
    FUZZ_CHECK(lines == expectedLines(text, breaks, stops));
    return 0;
}
