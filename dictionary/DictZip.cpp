#include "dictionary/DictZip.h"

#include <QIODevice>
#include <zlib.h>

namespace dictionary {

namespace {

// A text that is not chunked is held whole; more than this is no dictionary of ours but a
// file that would fill the memory.
constexpr qint64 largestWholeText = 64 * 1024 * 1024;

constexpr unsigned char headerText = 0x02;
constexpr unsigned char extraField = 0x04;
constexpr unsigned char fileName = 0x08;
constexpr unsigned char comment = 0x10;

unsigned littleEndian16(const QByteArray& bytes, qsizetype at)
{
    return unsigned(static_cast<unsigned char>(bytes[at])) |
           unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// Inflates raw deflate data (windowBits -15) or a gzip stream (31), up to limit bytes out.
// A gzip stream must reach its end; a chunk ends at a flush.
std::optional<QByteArray> inflateAll(const QByteArray& packed, int windowBits, qint64 limit)
{
    const bool wholeStream = windowBits > 0;
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return std::nullopt;
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    int result = Z_OK;
    char buffer[16384];
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_SYNC_FLUSH);
        const qsizetype produced = qsizetype(sizeof buffer - stream.avail_out);
        if (out.size() + produced > limit) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        out.append(buffer, produced);
        // A chunk flushed, not finished, ends with its input used up.
        if (result == Z_OK && stream.avail_in == 0 && produced < qsizetype(sizeof buffer))
            break;
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    if (wholeStream ? result != Z_STREAM_END
                    : (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR))
        return std::nullopt;
    return out;
}

// The position after a zero-terminated field of the header, or -1.
qint64 skipText(QIODevice& device, qint64 at)
{
    char c = 1;
    while (c != 0) {
        if (!device.seek(at) || !device.getChar(&c))
            return -1;
        ++at;
    }
    return at;
}

} // namespace

std::optional<DictZip> DictZip::open(std::unique_ptr<QIODevice> source)
{
    if (!source || !source->isOpen() || source->isSequential())
        return std::nullopt;
    DictZip zip;
    zip.device = std::move(source);
    QIODevice& device = *zip.device;
    const QByteArray head = device.read(12);
    const bool gzipMagic = head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0x1f &&
                           static_cast<unsigned char>(head[1]) == 0x8b;
    if (gzipMagic && (head.size() < 10 || head[2] != 8))
        return std::nullopt;
    if (!gzipMagic) {
        // dictd also reads an uncompressed .dict.
        if (device.size() > largestWholeText || !device.seek(0))
            return std::nullopt;
        zip.whole = device.readAll();
        return zip;
    }
    const unsigned char flags = static_cast<unsigned char>(head[3]);
    qint64 at = 10;
    QByteArray extra;
    if (flags & extraField) {
        if (head.size() < 12)
            return std::nullopt;
        const qint64 extraLength = littleEndian16(head, 10);
        if (!device.seek(12))
            return std::nullopt;
        extra = device.read(extraLength);
        if (extra.size() != extraLength)
            return std::nullopt;
        at = 12 + extraLength;
    }
    if (flags & fileName)
        at = skipText(device, at);
    if (at >= 0 && (flags & comment))
        at = skipText(device, at);
    if (at < 0)
        return std::nullopt;
    if (flags & headerText)
        at += 2;

    // The chunk table is the extra subfield "RA": version, chunk length, count, packed sizes.
    for (qsizetype i = 0; i + 4 <= extra.size();) {
        const qsizetype length = littleEndian16(extra, i + 2);
        if (i + 4 + length > extra.size())
            return std::nullopt;
        if (extra[i] == 'R' && extra[i + 1] == 'A') {
            const QByteArray table = extra.mid(i + 4, length);
            if (table.size() < 6 || littleEndian16(table, 0) != 1)
                return std::nullopt;
            zip.chunkLength = littleEndian16(table, 2);
            const qsizetype count = littleEndian16(table, 4);
            if (zip.chunkLength == 0 || table.size() < 6 + 2 * count)
                return std::nullopt;
            qint64 start = at;
            for (qsizetype c = 0; c < count; ++c) {
                zip.chunkStarts.append(start);
                start += littleEndian16(table, 6 + 2 * c);
            }
            zip.chunkStarts.append(start);
            // The trailer (CRC and length) follows the last chunk.
            if (start > device.size())
                return std::nullopt;
            return zip;
        }
        i += 4 + length;
    }
    // A gzip file without a chunk table is read whole, once.
    if (device.size() > largestWholeText || !device.seek(0))
        return std::nullopt;
    zip.whole = inflateAll(device.readAll(), 31, largestWholeText);
    if (!zip.whole)
        return std::nullopt;
    return zip;
}

std::optional<QByteArray> DictZip::chunk(qsizetype index)
{
    if (index == cachedIndex)
        return cached;
    const qint64 start = chunkStarts[index];
    const qint64 size = chunkStarts[index + 1] - start;
    if (!device->seek(start))
        return std::nullopt;
    const QByteArray packed = device->read(size);
    if (packed.size() != size)
        return std::nullopt;
    std::optional<QByteArray> text = inflateAll(packed, -MAX_WBITS, chunkLength);
    if (!text)
        return std::nullopt;
    cachedIndex = index;
    cached = *text;
    return text;
}

std::optional<QByteArray> DictZip::read(qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0)
        return std::nullopt;
    if (whole) {
        if (offset > whole->size() || length > whole->size() - offset)
            return std::nullopt;
        return whole->mid(offset, length);
    }
    const qsizetype chunkCount = chunkStarts.size() - 1;
    if (length == 0)
        return QByteArray();
    const qint64 first = offset / chunkLength;
    const qint64 last = (offset + length - 1) / chunkLength;
    if (last >= chunkCount)
        return std::nullopt;
    QByteArray text;
    for (qint64 c = first; c <= last; ++c) {
        std::optional<QByteArray> piece = chunk(qsizetype(c));
        // Every chunk but the last is full: a short one would shift all that follows.
        if (!piece || (c < chunkCount - 1 && piece->size() != chunkLength))
            return std::nullopt;
        text += *piece;
    }
    const qint64 skip = offset - first * chunkLength;
    if (skip + length > text.size())
        return std::nullopt;
    return text.mid(skip, length);
}

} // namespace dictionary
