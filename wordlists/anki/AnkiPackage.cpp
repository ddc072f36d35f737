/*
 * Reads an Anki package from its zip. It picks one collection database, unpacks it within
 * largestCollection and hands it to readCollectionDatabase, then maps recording names to the zip
 * entries holding them. Each failed step sets collection.problem and returns at once, and the
 * media list is read only after the notes are. readRecording opens the package file anew for each
 * call and unpacks a single entry.
 */
#include "wordlists/anki/AnkiPackage.h"

#include "wordlists/anki/CollectionDatabase.h"
#include "wordlists/anki/PackageArchive.h"
#include "wordlists/anki/ProtoFields.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace anki {
namespace {

// The media list is a few bytes a recording; a list larger than this is no list.
constexpr qint64 largestMediaList = 16 * 1024 * 1024;

// Turns an unpacking outcome into the collection's problem; only a broken one brings the library's
// detail along. True when the caller must stop.
bool failed(const Unpacked& unpacked, Collection& collection)
{
    switch (unpacked.outcome) {
    case Unpacking::done:
        return false;
    case Unpacking::absent:
        collection.problem = PackageProblem::noCollection;
        break;
    case Unpacking::tooLarge:
        collection.problem = PackageProblem::tooLarge;
        break;
    case Unpacking::broken:
        collection.problem = PackageProblem::brokenCompression;
        collection.detail = unpacked.detail;
        break;
    }
    return true;
}

// Current packages: MediaEntries { repeated MediaEntry entries = 1 }, each entry
// { name = 1, size = 2, sha1 = 3, legacy_zip_filename = 255 }; the entry holding a file is named
// after its place in the list unless it says otherwise.
void readMediaEntries(const QByteArray& list, QHash<QString, QString>& media)
{
    // Counts every entry read, named or not, so an entry's zip name stays its index in the list:
    // the third entry, with no field 255, is held in zip entry "2".
    int place = 0;
    proto::forEachField(list, [&](const proto::Field& entry) {
        if (entry.number != 1 || !entry.delimited)
            return;
        QString name;
        QString zipName = QString::number(place++);
        proto::forEachField(entry.bytes, [&](const proto::Field& field) {
            // Field 1 is the recording's name; field 255, a varint, replaces the index as the zip
            // entry's name.
            if (field.number == 1 && field.delimited)
                name = QString::fromUtf8(field.bytes);
            else if (field.number == 255 && !field.delimited)
                zipName = QString::number(field.value);
        });
        // An entry without a name cannot be looked up from a field and is dropped; a repeated name
        // keeps its last entry.
        if (!name.isEmpty())
            media.insert(name, zipName);
    });
}

// Legacy packages: a JSON object from entry name to file name.
void readMediaJson(const QByteArray& list, QHash<QString, QString>& media)
{
    // The legacy list maps zip entry to file name, as {"0": "word.mp3"}, and is turned round so a
    // field's file name finds its entry. Values that are not strings are skipped, and bytes that
    // are no JSON object give no media.
    const QJsonObject map = QJsonDocument::fromJson(list).object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->isString())
            media.insert(it->toString(), it.key());
    }
}

void readMedia(const PackageArchive& archive, Collection& collection)
{
    const Unpacked list = archive.entry(QStringLiteral("media"), largestMediaList);
    // A package without its media list, or with a broken one, still has its notes; they are
    // only said by the voice.
    if (list.outcome != Unpacking::done)
        return;
    // Current packages keep the list zstd-compressed; if it does not unpack, the media stay empty
    // and no problem is set.
    if (isZstd(list.bytes)) {
        const Unpacked entries = unzstd(list.bytes, largestMediaList);
        if (entries.outcome == Unpacking::done)
            readMediaEntries(entries.bytes, collection.media);
    } else {
        readMediaJson(list.bytes, collection.media);
    }
}

} // namespace

Collection readPackage(const QByteArray& package)
{
    Collection collection;
    QString failure;
    const auto archive = PackageArchive::fromBytes(package, failure);
    if (!archive) {
        collection.problem = PackageProblem::notZip;
        collection.detail = failure;
        return collection;
    }
    Unpacked database;
    // collection.anki21b is looked for first, so the placeholder collection.anki2 beside it is
    // never read.
    if (archive->has("collection.anki21b")) {
        const Unpacked packed =
            archive->entry(QStringLiteral("collection.anki21b"), largestCollection);
        if (failed(packed, collection))
            return collection;
        // Both the stored entry and what it unpacks to are held to largestCollection.
        database = unzstd(packed.bytes, largestCollection);
    } else if (archive->has("collection.anki21")) {
        database = archive->entry(QStringLiteral("collection.anki21"), largestCollection);
    } else {
        // When even this entry is absent, failed reports noCollection.
        database = archive->entry(QStringLiteral("collection.anki2"), largestCollection);
    }
    if (failed(database, collection))
        return collection;
    readCollectionDatabase(database.bytes, collection);
    // Types and notes read before a query failed are cleared, so a broken collection gives no
    // partial notes.
    if (collection.problem != PackageProblem::none) {
        collection.types.clear();
        collection.notes.clear();
        return collection;
    }
    readMedia(*archive, collection);
    return collection;
}

Recording readRecording(const QString& packagePath, const QString& entry)
{
    QString failure;
    const auto archive = PackageArchive::fromFile(packagePath, failure);
    if (!archive)
        return {{}, failure};
    Unpacked stored = archive->entry(entry, largestRecording);
    // A recording may be stored zstd-compressed; bytes that are not zstd are returned as stored.
    if (stored.outcome == Unpacking::done && isZstd(stored.bytes))
        stored = unzstd(stored.bytes, largestRecording);
    switch (stored.outcome) {
    case Unpacking::done:
        return {stored.bytes, {}};
    case Unpacking::absent:
        return {{}, QStringLiteral("no entry")};
    case Unpacking::tooLarge:
        return {{}, QStringLiteral("too large")};
    case Unpacking::broken:
        break;
    }
    return {{}, stored.detail};
}

} // namespace anki
