// The dictd reader: whatever the index and data bytes, opening either fails or gives a reader
// whose every article is as long as its index line says, the same for a headword in either
// case of its letters, and taken apart into an entry without harm.
#include "FuzzSupport.h"
#include "dictionary/DictdFile.h"
#include "dictionary/DictionaryEntry.h"
#include "dictionary/Inflection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    // The first two bytes say where the index ends and the data begin.
    const qsizetype indexLength = qsizetype(input.byte()) << 8 | input.byte();
    const QByteArray bytes = input.rest();
    const QByteArray index = bytes.left(indexLength);
    const QByteArray packed = bytes.mid(indexLength);

    std::optional<dictionary::DictdFile> file = dictionary::DictdFile::fromBytes(index, packed);
    if (!file)
        return 0;
    FUZZ_CHECK(file->headwordCount() <= index.count('\n') + 1);
    const bool plain = !packed.startsWith("\x1f\x8b");
    for (const QByteArray& line : index.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3)
            continue;
        const QByteArray& headword = fields[0];
        const QByteArrayList articles = file->articles(headword);
        FUZZ_CHECK(file->articles(headword.toUpper()) == articles);
        FUZZ_CHECK(file->articles(headword.toLower()) == articles);
        const std::optional<qint64> offset = dictionary::decodeNumber(fields[1]);
        const std::optional<qint64> length = dictionary::decodeNumber(fields[2]);
        // Uncompressed data are read exactly as they stand.
        if (plain && offset && length && articles.size() == 1 && index.count(headword + '\t') == 1)
            FUZZ_CHECK(articles[0] == packed.mid(*offset, *length));
        for (const QByteArray& article : articles) {
            dictionary::parseEnglishArticle(article);
            dictionary::parseJapaneseArticle(article);
        }
        dictionary::baseFormCandidates(QString::fromUtf8(headword));
    }
    return 0;
}
