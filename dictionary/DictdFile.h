// One dictd dictionary: its index and its data file, read together.
#pragma once

#include "dictionary/DictZip.h"
#include "dictionary/DictdIndex.h"

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace dictionary {

enum class OpenFailure { missing, damaged };

class DictdFile
{
public:
    // Reads the whole index and the data file's header.
    static std::optional<DictdFile> open(const QString& indexPath, const QString& dataPath,
                                         OpenFailure* failure = nullptr);
    // The same from bytes in memory (the fuzz target's way in).
    static std::optional<DictdFile> fromBytes(const QByteArray& index, const QByteArray& data);

    // The text of every article under word (UTF-8), in the index's order; an article whose
    // place lies outside the data is left out.
    QList<QByteArray> articles(const QByteArray& word);
    qsizetype headwordCount() const { return index.size(); }

private:
    DictdFile(std::unique_ptr<QFile> indexFile, DictdIndex index, DictZip data)
        : indexFile(std::move(indexFile)), index(std::move(index)), data(std::move(data))
    {
    }

    // Where the index is mapped, the file holds the bytes the index reads: it goes last.
    std::unique_ptr<QFile> indexFile;
    DictdIndex index;
    DictZip data;
};

} // namespace dictionary
