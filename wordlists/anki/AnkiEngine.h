// What the Anki package plug-in offers: the notes of a package (.apkg, .colpkg) and the bytes of
// its recordings. Only this header is shared with the plug-in, so the program links neither the
// zip, the zstd nor the SQLite library, and a start that opens no deck loads none of them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <vector>

namespace anki {

struct NoteType
{
    // Cloze notes hide a part of one text: they are no pairs.
    bool cloze = false;
    QStringList fieldNames;
    // The first card template's question and answer formats.
    QString questionFormat;
    QString answerFormat;
};

struct Note
{
    qint64 typeId = 0;
    // The fields as stored: HTML with [sound:…] marks.
    QStringList fields;
};

// Why a package could not be read, for the user to be told.
enum class PackageProblem {
    none,
    notZip,
    // No collection the program knows, or only the placeholder newer packages hold.
    noCollection,
    // A part that would unpack larger than the program takes.
    tooLarge,
    // A compressed part that does not unpack.
    brokenCompression,
    // The collection is no SQLite database, or lacks the tables of a collection.
    brokenCollection,
};

struct Collection
{
    PackageProblem problem = PackageProblem::none;
    // What went wrong, as the library told it.
    QString detail;
    QHash<qint64, NoteType> types;
    // In the order the notes were made.
    std::vector<Note> notes;
    // A recording's name in the fields → the package entry holding its bytes.
    QHash<QString, QString> media;
};

// The largest collection and the largest recording the program unpacks.
constexpr qint64 largestCollection = 256 * 1024 * 1024;
constexpr qint64 largestRecording = 32 * 1024 * 1024;

struct Recording
{
    QByteArray bytes;
    // Empty when the bytes were read.
    QString failure;
};

class PackageEngine
{
public:
    virtual ~PackageEngine() = default;
    virtual Collection read(const QByteArray& package) const = 0;
    // The bytes of one media entry of the package file, unpacked.
    virtual Recording recording(const QString& packagePath, const QString& entry) const = 0;
};

} // namespace anki

#define AnkiPackageEngine_iid "invalid.lexiwren.AnkiPackageEngine/1"
Q_DECLARE_INTERFACE(anki::PackageEngine, AnkiPackageEngine_iid)
