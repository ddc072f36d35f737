/*
 * Reads Anki package zips through libzip and zstd frames through zstd, both into memory under a
 * byte cap. A Handle owns the open zip_t and discards it on destruction, and the private
 * constructor leaves the two factories as the only way in. entry looks a name up, refuses an entry
 * whose stated size exceeds the cap, then reads it in chunks while checking the cap against the
 * bytes actually read. unzstd streams the decoder with the same check. Failures come back as an
 * Unpacking outcome with detail text.
 */
#include "wordlists/anki/PackageArchive.h"

#include <zip.h>
#include <zstd.h>

#include <QFile>

namespace anki {

struct PackageArchive::Handle
{
    // zip_discard closes the archive without writing anything back.
    zip_t* zip = nullptr;
    ~Handle()
    {
        if (zip)
            zip_discard(zip);
    }
};

namespace {

// libzip gives its messages in the local 8-bit encoding.
QString zipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

} // namespace

PackageArchive::PackageArchive(std::unique_ptr<Handle> handle) : handle(std::move(handle)) {}

PackageArchive::~PackageArchive() = default;

std::unique_ptr<PackageArchive> PackageArchive::fromBytes(const QByteArray& bytes, QString& failure)
{
    zip_error_t error;
    zip_error_init(&error);
    // Passing 0 as the free flag leaves the bytes owned by the caller. If opening fails the source
    // still belongs to this code and is freed here; once opening succeeds the zip owns it.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!zip) {
        if (source)
            zip_source_free(source);
        failure = zipErrorText(&error);
        zip_error_fini(&error);
        return {};
    }
    zip_error_fini(&error);
    auto handle = std::make_unique<Handle>();
    handle->zip = zip;
    return std::unique_ptr<PackageArchive>(new PackageArchive(std::move(handle)));
}

std::unique_ptr<PackageArchive> PackageArchive::fromFile(const QString& path, QString& failure)
{
    int code = 0;
    // zip_open reports failure only as an integer code, which is turned into an error below to get
    // its text.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        failure = zipErrorText(&error);
        zip_error_fini(&error);
        return {};
    }
    auto handle = std::make_unique<Handle>();
    handle->zip = zip;
    return std::unique_ptr<PackageArchive>(new PackageArchive(std::move(handle)));
}

bool PackageArchive::has(const char* name) const
{
    // ZIP_FL_ENC_RAW compares names as raw bytes, with no encoding guessed for the archive's
    // names.
    return zip_name_locate(handle->zip, name, ZIP_FL_ENC_RAW) >= 0;
}

Unpacked PackageArchive::entry(const QString& name, qint64 cap) const
{
    // The name is matched as UTF-8 bytes against the raw names.
    const QByteArray raw = name.toUtf8();
    const zip_int64_t index = zip_name_locate(handle->zip, raw.constData(), ZIP_FL_ENC_RAW);
    if (index < 0)
        return {Unpacking::absent, {}, {}};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(handle->zip, zip_uint64_t(index), 0, &stat) != 0)
        return {Unpacking::broken, {}, QString::fromLocal8Bit(zip_strerror(handle->zip))};
    // The stated size is only a first answer: the reading below stops at the cap whatever it says.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(cap))
        return {Unpacking::tooLarge, {}, {}};
    zip_file_t* file = zip_fopen_index(handle->zip, zip_uint64_t(index), 0);
    if (!file)
        return {Unpacking::broken, {}, QString::fromLocal8Bit(zip_strerror(handle->zip))};
    Unpacked result{Unpacking::done, {}, {}};
    // The reservation is at most the cap, because a larger stated size has already been refused.
    if (stat.valid & ZIP_STAT_SIZE)
        result.bytes.reserve(qsizetype(stat.size));
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) {
            result = {Unpacking::broken, {}, QString::fromLocal8Bit(zip_file_strerror(file))};
            break;
        }
        if (got == 0)
            break;
        // The cap is checked before appending, so the bytes never exceed it. Example: cap 100, 80
        // bytes held and 30 more read gives 110, so tooLarge is returned and the bytes read so far
        // are dropped.
        if (result.bytes.size() + got > cap) {
            result = {Unpacking::tooLarge, {}, {}};
            break;
        }
        result.bytes.append(chunk, qsizetype(got));
    }
    // Reached on every path once the file is open, including the broken and tooLarge breaks.
    zip_fclose(file);
    return result;
}

bool isZstd(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayLiteral("\x28\xb5\x2f\xfd"));
}

Unpacked unzstd(const QByteArray& bytes, qint64 cap)
{
    // Only the first frame's header is consulted; it may leave the size unknown, so the loop below
    // enforces the cap as well.
    const unsigned long long stated = ZSTD_getFrameContentSize(bytes.constData(), bytes.size());
    if (stated == ZSTD_CONTENTSIZE_ERROR)
        return {Unpacking::broken, {}, QStringLiteral("zstd frame header")};
    if (stated != ZSTD_CONTENTSIZE_UNKNOWN && stated > static_cast<unsigned long long>(cap))
        return {Unpacking::tooLarge, {}, {}};
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream)
        return {Unpacking::broken, {}, QStringLiteral("out of memory")};
    Unpacked result{Unpacking::done, {}, {}};
    if (stated != ZSTD_CONTENTSIZE_UNKNOWN)
        result.bytes.reserve(qsizetype(stated));
    ZSTD_inBuffer in{bytes.constData(), std::size_t(bytes.size()), 0};
    QByteArray chunk(qsizetype(ZSTD_DStreamOutSize()), Qt::Uninitialized);
    // Starting at 1 forces the first pass; the loop ends once all input is consumed and the
    // decoder returns 0, meaning the frame is complete and fully flushed.
    std::size_t left = 1;
    while (in.pos < in.size || left != 0) {
        ZSTD_outBuffer out{chunk.data(), std::size_t(chunk.size()), 0};
        left = ZSTD_decompressStream(stream, &out, &in);
        if (ZSTD_isError(left)) {
            result = {Unpacking::broken, {}, QString::fromLatin1(ZSTD_getErrorName(left))};
            break;
        }
        if (result.bytes.size() + qint64(out.pos) > cap) {
            result = {Unpacking::tooLarge, {}, {}};
            break;
        }
        result.bytes.append(chunk.constData(), qsizetype(out.pos));
        // Input used up and the output not filled, with a frame still open: cut short.
        if (in.pos == in.size && left != 0 && out.pos < out.size) {
            result = {Unpacking::broken, {}, QStringLiteral("zstd data cut short")};
            break;
        }
    }
    ZSTD_freeDStream(stream);
    return result;
}

} // namespace anki
