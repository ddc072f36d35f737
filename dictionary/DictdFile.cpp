#include "dictionary/DictdFile.h"

#include <QBuffer>
#include <QFile>

namespace dictionary {

namespace {

// No article of a real dictionary comes near this; a damaged index line that claims more would
// have every chunk inflated.
constexpr qint64 longestArticle = 1024 * 1024;

} // namespace

std::optional<DictdFile> DictdFile::open(const QString& indexPath, const QString& dataPath,
                                         OpenFailure* failure)
{
    const auto fail = [failure](OpenFailure why) {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    auto indexFile = std::make_unique<QFile>(indexPath);
    auto dataFile = std::make_unique<QFile>(dataPath);
    if (!indexFile->open(QIODevice::ReadOnly) || !dataFile->open(QIODevice::ReadOnly))
        return fail(OpenFailure::missing);
    std::optional<DictZip> data = DictZip::open(std::move(dataFile));
    if (!data)
        return fail(OpenFailure::damaged);
    // Mapped, the index's pages come from the file cache as they are read, instead of each
    // being allocated and copied first: most of the first look-up's wait on a large index.
    // The package manager replaces a dictionary by renaming a new file over it, so the mapped
    // one stays whole.
    const qint64 size = indexFile->size();
    const uchar* mapped = size > 0 ? indexFile->map(0, size) : nullptr;
    QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                        qsizetype(size))
                              : indexFile->readAll();
    DictdIndex index(std::move(bytes));
    return DictdFile(std::move(indexFile), std::move(index), std::move(*data));
}

std::optional<DictdFile> DictdFile::fromBytes(const QByteArray& index, const QByteArray& data)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    std::optional<DictZip> zip = DictZip::open(std::move(buffer));
    if (!zip)
        return std::nullopt;
    return DictdFile(nullptr, DictdIndex(index), std::move(*zip));
}

QList<QByteArray> DictdFile::articles(const QByteArray& word)
{
    QList<QByteArray> texts;
    for (const Article& article : index.find(word)) {
        if (article.length > longestArticle)
            continue;
        if (std::optional<QByteArray> text = data.read(article.offset, article.length))
            texts.append(*text);
    }
    return texts;
}

} // namespace dictionary
