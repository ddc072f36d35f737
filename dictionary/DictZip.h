// The data file of a dictd dictionary: dictzip (gzip whose header carries a table of chunks
// packed one by one, so any stretch is read by inflating only the chunks it lies in), or a
// plain gzip file, or uncompressed text.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

class QIODevice;

namespace dictionary {

class DictZip
{
public:
    // Reads the header; nothing of the text yet. A plain gzip file is inflated whole here.
    // Fails (nullopt) on a file that is no gzip, a damaged header or chunk table.
    static std::optional<DictZip> open(std::unique_ptr<QIODevice> device);

    // The bytes [offset, offset + length) of the uncompressed text; nullopt when they lie
    // beyond its end or a chunk does not inflate.
    std::optional<QByteArray> read(qint64 offset, qint64 length);

private:
    std::optional<QByteArray> chunk(qsizetype index);

    std::shared_ptr<QIODevice> device;
    // Uncompressed length of every chunk but the last.
    qint64 chunkLength = 0;
    // File position of each chunk and, one past the last, the end of the packed data.
    QList<qint64> chunkStarts;
    // The whole text, for a file that is not chunked.
    std::optional<QByteArray> whole;
    // The last chunk inflated: an article is mostly read right after its neighbour.
    qsizetype cachedIndex = -1;
    QByteArray cached;
};

} // namespace dictionary
