/*
 * Keeps a per-file encoding choice in INI user settings and rewrites a list into UTF-8 text for
 * the readers. A file's key is its canonical path, or its absolute path when there is no canonical
 * one, percent-encoded under encodings/. Stored values are the names in names, so chosenEncoding
 * returns only an encoding it finds there. inChosenEncoding leaves the bytes alone when
 * detectFormat shows the choice does not apply.
 */
#include "wordlists/ChosenEncoding.h"

#include "text/EncodingChoice.h"
#include "text/TextCodec.h"
#include "text/Utf8Text.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace wordlists {
namespace {

// Each call opens its own settings object; what it wrote is saved when the pointer drops it.
std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("lexiwren"), QStringLiteral("lexiwren"));
}

// A path holds the settings' group separator: the key is the path with it escaped.
QString keyOf(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist yet, so the absolute path stands
    // in.
    const QString full = canonical.isEmpty() ? file.absoluteFilePath() : canonical;
    // Percent-encoding turns every slash into %2F, so the whole path is one key rather than nested
    // groups.
    return QStringLiteral("encodings/") + QString::fromLatin1(QUrl::toPercentEncoding(full));
}

struct Named
{
    TextEncoding encoding;
    const char* name;
};

const Named names[] = {{TextEncoding::shiftJis, "Shift_JIS"},
                       {TextEncoding::eucJp, "EUC-JP"},
                       {TextEncoding::utf8, "UTF-8"},
                       {TextEncoding::utf16le, "UTF-16LE"},
                       {TextEncoding::utf16be, "UTF-16BE"}};

} // namespace

std::optional<TextEncoding> chosenEncoding(const QString& path)
{
    const QString stored = settings()->value(keyOf(path)).toString();
    for (const Named& named : names) {
        if (stored == QLatin1String(named.name))
            return named.encoding;
    }
    return std::nullopt;
}

void rememberEncoding(const QString& path, std::optional<TextEncoding> encoding)
{
    const auto store = settings();
    if (!encoding) {
        if (store->contains(keyOf(path)))
            store->remove(keyOf(path));
        return;
    }
    for (const Named& named : names) {
        if (named.encoding == *encoding)
            store->setValue(keyOf(path), QLatin1String(named.name));
    }
}

void rememberWrittenEncoding(const QString& path, const QByteArray& bytes, const TextFormat& format)
{
    const DetectedFormat found = detectFormat(bytes);
    // ASCII reads the same in every byte encoding, so its bytes tell enough.
    const bool told = found.unreadable == Unreadable::none &&
                      (found.encoding == format.encoding ||
                       (found.asciiOnly && !textcodec::isWide(format.encoding)));
    rememberEncoding(path, told ? std::nullopt : std::optional(format.encoding));
}

ChosenList inChosenEncoding(const ListFile& file, TextEncoding encoding)
{
    const DetectedFormat found = detectFormat(file.bytes);
    if (!choiceApplies(found, encoding))
        return {file, std::nullopt};
    // Only the first 64 KiB decide the format; the whole file is converted.
    constexpr qsizetype headSize = 64 * 1024;
    const DetectedFormat format = formatInEncoding(
        QByteArrayView(file.bytes).first(std::min(headSize, file.bytes.size())), encoding, found);
    // The mark is cut by its length in the chosen encoding before decoding, so it is not read as
    // text.
    const qsizetype mark = format.byteOrderMark ? textcodec::byteOrderMarkOf(encoding).size() : 0;
    const QString text = textcodec::toUnicode(file.bytes.sliced(mark), encoding);
    // The result always opens with a mark; if conversion to UTF-8 fails, only the mark remains.
    ListFile converted{file.path, textcodec::byteOrderMark.toByteArray() +
                                      utf8::fromUnicode(text).value_or(QByteArray())};
    return {std::move(converted), format.withDefaults()};
}

} // namespace wordlists
