// Makes dictd dictionaries for the tests: an index and a dictzip data file (gzip with the table
// of separately packed chunks), as dictfmt and dictzip lay them out.
#pragma once

#include <QByteArray>
#include <QList>
#include <utility>
#include <zlib.h>

namespace testdict {

inline QByteArray littleEndian16(unsigned value)
{
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

inline QByteArray littleEndian32(quint32 value)
{
    return littleEndian16(value & 0xFFFF) + littleEndian16(value >> 16);
}

// Each chunk of chunkLength bytes is deflated on its own and ends at a full flush, so a reader
// can start inflating at any chunk. chunkLength 0 gives a plain gzip file without the table.
inline QByteArray dictzip(const QByteArray& text, int chunkLength)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QList<QByteArray> chunks;
    const int step = chunkLength > 0 ? chunkLength : int(text.size());
    for (qsizetype at = 0; at < text.size() || chunks.isEmpty(); at += step) {
        const QByteArray piece = text.mid(at, step);
        const bool last = at + step >= text.size();
        QByteArray packed(int(deflateBound(&stream, uLong(piece.size()))) + 64, 0);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        stream.avail_in = uInt(piece.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = uInt(packed.size());
        deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
        packed.resize(packed.size() - stream.avail_out);
        chunks.append(packed);
    }
    deflateEnd(&stream);

    QByteArray out("\x1f\x8b\x08", 3);
    QByteArray extra;
    if (chunkLength > 0) {
        QByteArray table = littleEndian16(1) + littleEndian16(unsigned(chunkLength)) +
                           littleEndian16(unsigned(chunks.size()));
        for (const QByteArray& chunk : chunks)
            table += littleEndian16(unsigned(chunk.size()));
        extra = QByteArray("RA") + littleEndian16(unsigned(table.size())) + table;
    }
    // FEXTRA and FNAME, as dictzip writes them.
    out += char(extra.isEmpty() ? 0x08 : 0x0C);
    out += QByteArray(4, 0) + QByteArray(1, 2) + QByteArray(1, 3);
    if (!extra.isEmpty())
        out += littleEndian16(unsigned(extra.size())) + extra;
    out += QByteArray("test.dict") + '\0';
    for (const QByteArray& chunk : chunks)
        out += chunk;
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size())));
    out += littleEndian32(crc) + littleEndian32(quint32(text.size()));
    return out;
}

inline QByteArray number(qint64 value)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray text;
    do {
        text.prepend(digits[value % 64]);
        value /= 64;
    } while (value > 0);
    return text;
}

// Text and index of articles given as (headword, article text) pairs, in that order.
inline std::pair<QByteArray, QByteArray>
dictionary(const QList<std::pair<QByteArray, QByteArray>>& articles)
{
    QByteArray text;
    QByteArray index;
    for (const auto& [headword, article] : articles) {
        index += headword + '\t' + number(text.size()) + '\t' + number(article.size()) + '\n';
        text += article;
    }
    return {index, text};
}

} // namespace testdict
