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
    QFile indexFile(indexPath);
    auto dataFile = std::make_unique<QFile>(dataPath);
    if (!indexFile.open(QIODevice::ReadOnly) || !dataFile->open(QIODevice::ReadOnly))
        return fail(OpenFailure::missing);
    std::optional<DictZip> data = DictZip::open(std::move(dataFile));
    if (!data)
        return fail(OpenFailure::damaged);
    return DictdFile(DictdIndex(indexFile.readAll()), std::move(*data));
}

std::optional<DictdFile> DictdFile::fromBytes(const QByteArray& index, const QByteArray& data)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    std::optional<DictZip> zip = DictZip::open(std::move(buffer));
    if (!zip)
        return std::nullopt;
    return DictdFile(DictdIndex(index), std::move(*zip));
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
