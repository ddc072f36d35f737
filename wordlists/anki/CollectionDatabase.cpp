/*
 * Reads note types and notes out of a collection's SQLite bytes. readCollectionDatabase copies the
 * bytes into a read-only in-memory database and limits what queries may do and how long they run.
 * It then checks for the col and notes tables and reads the note types, from the schema 11 JSON or
 * from the schema 15 tables, and last the notes. Reader runs each query and writes any failure
 * into the collection, where the caller finds it in collection.problem. The notes are not read
 * once the types fail.
 */
#include "wordlists/anki/CollectionDatabase.h"

#include "wordlists/anki/ProtoFields.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <memory>

namespace anki {
namespace {

struct CloseDatabase
{
    // Lets a Database close the connection on every return, which also frees a copy deserialized
    // with FREEONCLOSE.
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement
{
    // Finalizes a statement on every path out of a query, a failed step included.
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Collections of schema 15 and later sort names with a collation of Anki's own; a query that
// touches such a column needs one of that name to run at all.
int compareCaseless(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    // Both sides are decoded as UTF-8 and compared without regard to case; the negative, zero or
    // positive result is the order SQLite expects from a collation.
    const QString a = QString::fromUtf8(static_cast<const char*>(left), leftLength);
    const QString b = QString::fromUtf8(static_cast<const char*>(right), rightLength);
    return a.compare(b, Qt::CaseInsensitive);
}

// Queries that touch more than this many steps of the database engine are given up: a hostile
// file cannot hold the program in one.
constexpr int progressStep = 10000;
// SQLite calls the handler about every 10000 virtual machine steps, and one count is kept across
// all queries of a read, so the whole read is given up after about 10000 × 100000, one billion,
// steps.
constexpr int mostProgressCalls = 100000;

int stopRunaway(void* calls)
{
    // A nonzero return makes SQLite interrupt the running statement, which each then reports
    // through fail.
    return ++*static_cast<int*>(calls) > mostProgressCalls;
}

QString text(sqlite3_stmt* statement, int column)
{
    // The text is fetched before its length, as SQLite asks, so the length is that of the
    // converted text; a NULL column gives an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
}

QByteArray blob(sqlite3_stmt* statement, int column)
{
    // A NULL or empty blob gives an empty QByteArray.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return QByteArray(bytes, sqlite3_column_bytes(statement, column));
}

class Reader
{
public:
    Reader(sqlite3* db, Collection& collection) : db(db), collection(collection) {}

    // Runs the query and calls row for each result row; false (with the reason kept) on failure.
    template <class Row> bool each(const char* query, Row row)
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &raw, nullptr) != SQLITE_OK)
            return fail();
        Statement statement(raw);
        int step;
        while ((step = sqlite3_step(raw)) == SQLITE_ROW)
            row(raw);
        // Any end but SQLITE_DONE, including an interrupt from stopRunaway, records SQLite's
        // message and yields false.
        return step == SQLITE_DONE || fail();
    }

    bool hasTable(const char* name)
    {
        bool found = false;
        sqlite3_stmt* raw = nullptr;
        // A failed prepare returns false with no problem recorded; readCollectionDatabase then
        // takes the reason from sqlite3_errmsg.
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1",
                               -1, &raw, nullptr) != SQLITE_OK)
            return false;
        Statement statement(raw);
        // SQLITE_STATIC is enough: the name outlives the statement, which is finalized before
        // return.
        sqlite3_bind_text(raw, 1, name, -1, SQLITE_STATIC);
        found = sqlite3_step(raw) == SQLITE_ROW;
        return found;
    }

    bool fail()
    {
        collection.problem = PackageProblem::brokenCollection;
        collection.detail = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }

    sqlite3* db;
    Collection& collection;
};

// Schema 11 keeps every note type in one JSON object of the col table.
bool readJsonTypes(Reader& reader)
{
    // The models column holds all note types as one JSON object, whose keys readJsonTypes falls
    // back on as ids.
    return reader.each("SELECT models FROM col", [&](sqlite3_stmt* row) {
        const QJsonObject models = QJsonDocument::fromJson(text(row, 0).toUtf8()).object();
        for (auto it = models.begin(); it != models.end(); ++it) {
            const QJsonObject model = it->toObject();
            NoteType type;
            // A model of type 1 is marked cloze.
            type.cloze = model.value(QLatin1String("type")).toInt() == 1;
            QJsonArray fields = model.value(QLatin1String("flds")).toArray();
            for (const QJsonValue field : fields)
                type.fieldNames.append(field.toObject().value(QLatin1String("name")).toString());
            // The template with the lowest ord gives the formats, whatever order tmpls lists them
            // in: ords 2, 0, 1 keep the formats of ord 0.
            int firstOrd = -1;
            for (const QJsonValue value : model.value(QLatin1String("tmpls")).toArray()) {
                const QJsonObject templ = value.toObject();
                const int ord = templ.value(QLatin1String("ord")).toInt();
                if (firstOrd < 0 || ord < firstOrd) {
                    firstOrd = ord;
                    type.questionFormat = templ.value(QLatin1String("qfmt")).toString();
                    type.answerFormat = templ.value(QLatin1String("afmt")).toString();
                }
            }
            const qint64 id = model.value(QLatin1String("id")).toVariant().toLongLong();
            // An id of 0 or none falls back to the object's key, read as a number.
            reader.collection.types.insert(id ? id : it.key().toLongLong(), type);
        }
    });
}

// Schema 15 and later: a table each for note types, their fields and their templates. Fields
// and templates of note types no longer in the collection are left where they lie.
bool readTableTypes(Reader& reader)
{
    auto& types = reader.collection.types;
    // The config blob is protobuf; its field 1, a varint, equal to 1 marks the type as cloze.
    const bool typesRead = reader.each("SELECT id, config FROM notetypes", [&](sqlite3_stmt* row) {
        NoteType type;
        proto::forEachField(blob(row, 1), [&](const proto::Field& field) {
            if (field.number == 1 && !field.delimited)
                type.cloze = field.value == 1;
        });
        types.insert(sqlite3_column_int64(row, 0), type);
    });
    if (!typesRead)
        return false;
    // Ordered by ord, so fieldNames keep the places of the fields within each note.
    const bool fieldsRead =
        reader.each("SELECT ntid, name FROM fields ORDER BY ntid, ord", [&](sqlite3_stmt* row) {
            const auto type = types.find(sqlite3_column_int64(row, 0));
            if (type != types.end())
                type->fieldNames.append(text(row, 1));
        });
    if (!fieldsRead)
        return false;
    // Rows come by ord, so the first seen for a type is its first template; later ones are passed
    // over.
    QSet<qint64> withTemplate;
    return reader.each("SELECT ntid, config FROM templates ORDER BY ntid, ord",
                       [&](sqlite3_stmt* row) {
                           const qint64 id = sqlite3_column_int64(row, 0);
                           const auto type = types.find(id);
                           if (type == types.end() || withTemplate.contains(id))
                               return;
                           withTemplate.insert(id);
                           proto::forEachField(blob(row, 1), [&](const proto::Field& field) {
                               if (field.number == 1 && field.delimited)
                                   type->questionFormat = QString::fromUtf8(field.bytes);
                               else if (field.number == 2 && field.delimited)
                                   type->answerFormat = QString::fromUtf8(field.bytes);
                           });
                       });
}

} // namespace

void readCollectionDatabase(const QByteArray& database, Collection& collection)
{
    sqlite3* raw = nullptr;
    // An empty in-memory database, into which the collection's bytes are deserialized below.
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_PRIVATECACHE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        collection.problem = PackageProblem::brokenCollection;
        collection.detail = QStringLiteral("SQLite");
        return;
    }
    Database db(raw);
    // Defensive mode, schema functions not trusted, triggers and views off and no ATTACH narrow
    // what a crafted schema can make a query do.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(raw, SQLITE_LIMIT_ATTACHED, 0);
    // Registered before any query, for schema 15 collections whose tables declare this collation.
    sqlite3_create_collation_v2(raw, "unicase", SQLITE_UTF8, nullptr, compareCaseless, nullptr);
    int progressCalls = 0;
    // The counter is local to this call, so each collection read gets its own budget.
    sqlite3_progress_handler(raw, progressStep, stopRunaway, &progressCalls);

    // SQLite takes ownership of a copy made with its own allocator.
    const auto size = sqlite3_int64(database.size());
    // sqlite3_malloc64 may return null for 0 bytes, so an empty database asks for one byte;
    // deserialized with size 0 it has no tables and is reported below as "no notes table".
    auto* copy = static_cast<unsigned char*>(
        sqlite3_malloc64(sqlite3_uint64(std::max<sqlite3_int64>(size, 1))));
    if (!copy) {
        // A copy that cannot be allocated is reported as too large, with no detail.
        collection.problem = PackageProblem::tooLarge;
        return;
    }
    // Copied first, so the header change below touches only SQLite's copy; bytes 18 and 19 of a
    // SQLite header are its write and read versions, 2 for WAL and 1 for rollback journal.
    std::memcpy(copy, database.constData(), std::size_t(size));
    // A collection written in write-ahead-log mode is read as the rollback-journal file it also
    // is: memory holds no log beside it.
    if (size >= 20 && copy[18] == 2 && copy[19] == 2)
        copy[18] = copy[19] = 1;
    // Size and buffer size are equal, so the database cannot grow, and READONLY keeps every query
    // from writing.
    if (sqlite3_deserialize(raw, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        collection.problem = PackageProblem::brokenCollection;
        collection.detail = QString::fromUtf8(sqlite3_errmsg(raw));
        return;
    }

    Reader reader(raw, collection);
    // hasTable records no problem itself, so one is set here; when a table is only missing,
    // SQLite's message is "not an error" and is replaced with "no notes table".
    if (!reader.hasTable("col") || !reader.hasTable("notes")) {
        if (collection.problem == PackageProblem::none) {
            collection.problem = PackageProblem::brokenCollection;
            collection.detail = QString::fromUtf8(sqlite3_errmsg(raw));
            if (collection.detail == QLatin1String("not an error"))
                collection.detail = QStringLiteral("no notes table");
        }
        return;
    }
    // A notetypes table marks schema 15 and later; without it the types are in the col table's
    // JSON.
    const bool typesRead =
        reader.hasTable("notetypes") ? readTableTypes(reader) : readJsonTypes(reader);
    if (!typesRead)
        return;
    // The result is not checked here: a failed query has already set collection.problem for
    // readPackage to act on.
    reader.each("SELECT mid, flds FROM notes ORDER BY id", [&](sqlite3_stmt* row) {
        // A note's fields are one text parted by the 0x1f unit separator: "go\x1f行く" gives two
        // fields.
        collection.notes.push_back({sqlite3_column_int64(row, 0), text(row, 1).split(QChar(0x1f))});
    });
}

} // namespace anki
