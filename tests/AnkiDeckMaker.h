// Makes Anki packages for the tests and the benchmark with the libraries Anki's own format is
// made of (SQLite, zstd, libzip): a collection of schema 11 (note types as JSON) or of schema 18
// (note type tables with protocol buffer configs, the collection and the media compressed with
// zstd, and the placeholder collection newer packages carry beside it).
#pragma once

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace deckmaker {

// One note type with a single card template; the defaults make a basic two-field front/back type
// with id 1.
struct NoteType
{
    // Notes point at a type through this id, and Note::type defaults to the same 1.
    qint64 id = 1;
    QStringList fields{QStringLiteral("Front"), QStringLiteral("Back")};
    QString question = QStringLiteral("{{Front}}");
    QString answer = QStringLiteral("{{FrontSide}}\n\n<hr id=answer>\n\n{{Back}}");
    // Written as 1 in the type's config (schema 18) or its "type" key (schema 11), 0 otherwise.
    bool cloze = false;
};

struct Note
{
    qint64 type = 1;
    // Stored in the order of the type's fields, joined by 0x1F into one column.
    QStringList fields;
};

struct Media
{
    QString name;
    QByteArray bytes;
};

struct Deck
{
    // True writes a schema 18 package, false a schema 11 one.
    bool current = true;
    // One default note type, so a deck built only from notes already has a type for them.
    QList<NoteType> types{NoteType{}};
    QList<Note> notes;
    QList<Media> media;
    // Further entries put in the zip as they are, by the given names.
    QList<Media> extraEntries;
};

// Runs SQL that needs no binding and throws SQLite's message on any failure.
inline void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "sqlite";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// Protocol buffer base-128 varint, low seven bits first, with the high bit set on every byte but
// the last: 300 gives 0xAC 0x02.
inline QByteArray varint(quint64 value)
{
    QByteArray out;
    do {
        char byte = char(value & 0x7f);
        value >>= 7;
        if (value)
            byte = char(byte | 0x80);
        out += byte;
    } while (value);
    return out;
}

inline QByteArray protoBytes(int field, const QByteArray& bytes)
{
    // Length-delimited field: key is field << 3 | 2, so field 1 starts with 0x0A, then the byte
    // count, then the bytes.
    return varint(quint64(field) << 3 | 2) + varint(quint64(bytes.size())) + bytes;
}

inline QByteArray protoVarint(int field, quint64 value)
{
    // Varint field (wire type 0): field 2 with value 0 gives 0x10 0x00.
    return varint(quint64(field) << 3) + varint(value);
}

inline QByteArray zstd(const QByteArray& bytes)
{
    // Sized to ZSTD_compressBound so one call always fits; level 3 is fixed.
    QByteArray out(qsizetype(ZSTD_compressBound(std::size_t(bytes.size()))), Qt::Uninitialized);
    const std::size_t size = ZSTD_compress(out.data(), std::size_t(out.size()), bytes.constData(),
                                           std::size_t(bytes.size()), 3);
    if (ZSTD_isError(size))
        throw std::runtime_error("zstd");
    // Trimmed to the size zstd actually wrote.
    out.resize(qsizetype(size));
    return out;
}

// The bytes of a collection database holding the deck's note types and notes.
inline QByteArray collection(const Deck& deck)
{
    sqlite3* db = nullptr;
    // The database lives only in memory and is turned into file bytes by sqlite3_serialize at the
    // end.
    sqlite3_open(":memory:", &db);
    run(db, "CREATE TABLE col (id integer primary key, crt integer, mod integer, scm integer, "
            "ver integer, dty integer, usn integer, ls integer, conf text, models text, "
            "decks text, dconf text, tags text)");
    run(db, "CREATE TABLE notes (id integer primary key, guid text, mid integer, mod integer, "
            "usn integer, tags text, flds text, sfld text, csum integer, flags integer, "
            "data text)");
    sqlite3_stmt* statement = nullptr;
    QJsonObject models;
    if (deck.current) {
        run(db, "CREATE TABLE notetypes (id integer primary key, name text, mtime_secs integer, "
                "usn integer, config blob)");
        run(db, "CREATE TABLE fields (ntid integer, ord integer, name text, config blob, "
                "primary key (ntid, ord))");
        run(db, "CREATE TABLE templates (ntid integer, ord integer, name text, "
                "mtime_secs integer, usn integer, config blob, primary key (ntid, ord))");
        for (const NoteType& type : deck.types) {
            sqlite3_prepare_v2(db, "INSERT INTO notetypes VALUES (?1, 'type', 0, 0, ?2)", -1,
                               &statement, nullptr);
            sqlite3_bind_int64(statement, 1, type.id);
            // Config message: field 1 is 1 for a cloze type, field 2 is 0.
            const QByteArray config = protoVarint(1, type.cloze ? 1 : 0) + protoVarint(2, 0);
            sqlite3_bind_blob(statement, 2, config.constData(), int(config.size()),
                              SQLITE_TRANSIENT);
            sqlite3_step(statement);
            sqlite3_finalize(statement);
            for (int ord = 0; ord < type.fields.size(); ++ord) {
                // Each field gets an empty config blob; its ord is its position in type.fields.
                sqlite3_prepare_v2(db, "INSERT INTO fields VALUES (?1, ?2, ?3, x'')", -1,
                                   &statement, nullptr);
                sqlite3_bind_int64(statement, 1, type.id);
                sqlite3_bind_int(statement, 2, ord);
                const QByteArray name = type.fields[ord].toUtf8();
                sqlite3_bind_text(statement, 3, name.constData(), int(name.size()),
                                  SQLITE_TRANSIENT);
                sqlite3_step(statement);
                sqlite3_finalize(statement);
            }
            // Each type gets exactly one template, ord 0, named "Card 1".
            sqlite3_prepare_v2(db, "INSERT INTO templates VALUES (?1, 0, 'Card 1', 0, 0, ?2)", -1,
                               &statement, nullptr);
            sqlite3_bind_int64(statement, 1, type.id);
            // Template config: field 1 the question format, field 2 the answer format.
            const QByteArray formats =
                protoBytes(1, type.question.toUtf8()) + protoBytes(2, type.answer.toUtf8());
            sqlite3_bind_blob(statement, 2, formats.constData(), int(formats.size()),
                              SQLITE_TRANSIENT);
            sqlite3_step(statement);
            sqlite3_finalize(statement);
        }
    } else {
        for (const NoteType& type : deck.types) {
            QJsonArray fields;
            for (int ord = 0; ord < type.fields.size(); ++ord)
                fields.append(QJsonObject{{"name", type.fields[ord]}, {"ord", ord}});
            const QJsonArray templates{QJsonObject{
                {"name", "Card 1"}, {"ord", 0}, {"qfmt", type.question}, {"afmt", type.answer}}};
            // Schema 11 keeps the note types as one JSON object in col.models, keyed by the type
            // id as a string.
            models.insert(QString::number(type.id), QJsonObject{{"id", type.id},
                                                                {"type", type.cloze ? 1 : 0},
                                                                {"flds", fields},
                                                                {"tmpls", templates}});
        }
    }
    sqlite3_prepare_v2(db,
                       "INSERT INTO col VALUES (1, 0, 0, 0, ?1, 0, 0, 0, '{}', ?2, '{}', "
                       "'{}', '{}')",
                       -1, &statement, nullptr);
    // The ver column tells readers the schema: 18 for current decks, 11 for older ones.
    sqlite3_bind_int(statement, 1, deck.current ? 18 : 11);
    // In schema 18 the types live in their own tables, so models is just an empty object.
    const QByteArray modelText = deck.current ? QByteArray("{}") : QJsonDocument(models).toJson();
    sqlite3_bind_text(statement, 2, modelText.constData(), int(modelText.size()), SQLITE_TRANSIENT);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    // One transaction around all note inserts; the statement is prepared once and reset after each
    // row.
    run(db, "BEGIN");
    sqlite3_prepare_v2(db, "INSERT INTO notes VALUES (?1, 'g', ?2, 0, 0, '', ?3, '', 0, 0, '')", -1,
                       &statement, nullptr);
    // Note ids count up from 1001 in the order of deck.notes.
    qint64 id = 1000;
    for (const Note& note : deck.notes) {
        sqlite3_bind_int64(statement, 1, ++id);
        sqlite3_bind_int64(statement, 2, note.type);
        const QByteArray fields = note.fields.join(QChar(0x1f)).toUtf8();
        sqlite3_bind_text(statement, 3, fields.constData(), int(fields.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    run(db, "COMMIT");
    sqlite3_int64 size = 0;
    // Flags 0 makes SQLite return a copy it allocated, which is copied into out and then freed.
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    sqlite3_close(db);
    return out;
}

inline void addEntry(zip_t* zip, const QString& name, const QByteArray& bytes)
{
    // At least one byte is allocated, so an empty entry still hands libzip a real buffer.
    void* copy = std::malloc(std::size_t(std::max<qsizetype>(bytes.size(), 1)));
    std::memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
    // The last argument 1 gives libzip the copy to free once it has written it.
    zip_source_t* source = zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1);
    // ZIP_FL_OVERWRITE lets a later entry of the same name, such as an extra entry, replace an
    // earlier one.
    if (zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) <
        0) {
        // A source that was not added is still ours, so it is freed here before throwing.
        zip_source_free(source);
        throw std::runtime_error(zip_strerror(zip));
    }
}

// Writes the package of the deck to the path, made as Anki makes it.
inline void writePackage(const Deck& deck, const QString& path)
{
    int code = 0;
    // ZIP_TRUNCATE replaces an existing file at the path instead of adding to it.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        throw std::runtime_error("zip_open");
    if (deck.current) {
        // The same bytes as protoVarint(1, 3).
        addEntry(zip, QStringLiteral("meta"), QByteArray("\x08\x03", 2));
        addEntry(zip, QStringLiteral("collection.anki21b"), zstd(collection(deck)));
        // The placeholder older programs would import: one note asking to update.
        Deck placeholder;
        placeholder.current = false;
        placeholder.notes = {{1,
                              {QStringLiteral("Please update to the latest Anki version, "
                                              "then import the .colpkg/.apkg file again."),
                               QString()}}};
        addEntry(zip, QStringLiteral("collection.anki2"), collection(placeholder));
        QByteArray entries;
        // The media list is one repeated message, each entry holding field 1 the name and field 2
        // the uncompressed size.
        for (const Media& media : deck.media)
            entries += protoBytes(1, protoBytes(1, media.name.toUtf8()) +
                                         protoVarint(2, quint64(media.bytes.size())));
        addEntry(zip, QStringLiteral("media"), zstd(entries));
        // Media files are named by their index in deck.media, 0, 1, 2, …, and compressed like the
        // collection.
        for (int i = 0; i < deck.media.size(); ++i)
            addEntry(zip, QString::number(i), zstd(deck.media[i].bytes));
    } else {
        // Schema 11 stores the collection uncompressed, as collection.anki21.
        addEntry(zip, QStringLiteral("collection.anki21"), collection(deck));
        QJsonObject map;
        for (int i = 0; i < deck.media.size(); ++i) {
            // The JSON media map takes each entry name to its file name, e.g. {"0":"a.png"}, and
            // the file bytes go in uncompressed.
            map.insert(QString::number(i), deck.media[i].name);
            addEntry(zip, QString::number(i), deck.media[i].bytes);
        }
        addEntry(zip, QStringLiteral("media"), QJsonDocument(map).toJson(QJsonDocument::Compact));
    }
    // Added last, so with ZIP_FL_OVERWRITE they can replace any entry written above.
    for (const Media& entry : deck.extraEntries)
        addEntry(zip, entry.name, entry.bytes);
    // The archive is only written to disk here; on failure zip_discard frees the handle without
    // writing.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("zip_close");
    }
}

} // namespace deckmaker
