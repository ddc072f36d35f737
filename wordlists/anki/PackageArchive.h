// The zip layer of an Anki package: its entries looked up by the names the format gives them and
// unpacked into memory, never onto the disk, so no name the archive holds is ever used as a path.
// Every unpacking stops at a cap, whatever size the archive claims.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace anki {

enum class Unpacking { done, absent, tooLarge, broken };

struct Unpacked
{
    Unpacking outcome = Unpacking::absent;
    QByteArray bytes;
    QString detail;
};

class PackageArchive
{
public:
    // An archive held in memory, which must outlive it.
    static std::unique_ptr<PackageArchive> fromBytes(const QByteArray& bytes, QString& failure);
    // An archive read from the file, only read.
    static std::unique_ptr<PackageArchive> fromFile(const QString& path, QString& failure);
    ~PackageArchive();

    bool has(const char* name) const;
    // The entry's bytes as stored in the zip (deflate undone), at most cap bytes.
    Unpacked entry(const QString& name, qint64 cap) const;

private:
    struct Handle;
    explicit PackageArchive(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle;
};

// Whether the bytes begin a zstd frame.
bool isZstd(const QByteArray& bytes);
// The bytes of zstd frames, unpacked up to cap bytes; anything larger is refused before it is
// all unpacked.
Unpacked unzstd(const QByteArray& bytes, qint64 cap);

} // namespace anki
