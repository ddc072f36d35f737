// The Anki package layers: whatever the bytes, a package (zip, zstd, media list) or a collection
// database (SQLite) is read or refused with a reason, never half of each, and reading is a
// function of the bytes alone. The first byte picks the layer.
#include "FuzzSupport.h"
#include "wordlists/anki/AnkiPackage.h"
#include "wordlists/anki/CollectionDatabase.h"

namespace {

void checkCollection(const anki::Collection& collection)
{
    if (collection.problem != anki::PackageProblem::none) {
        FUZZ_CHECK(collection.notes.empty() && collection.types.empty());
    }
    for (const anki::Note& note : collection.notes)
        FUZZ_CHECK(!note.fields.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const bool database = input.byte() & 1;
    const QByteArray bytes = input.rest();
    if (database) {
        anki::Collection collection;
        anki::readCollectionDatabase(bytes, collection);
        if (collection.problem != anki::PackageProblem::none) {
            FUZZ_CHECK(collection.problem == anki::PackageProblem::brokenCollection);
            collection.notes.clear();
            collection.types.clear();
        }
        checkCollection(collection);
        return 0;
    }
    const anki::Collection collection = anki::readPackage(bytes);
    checkCollection(collection);
    const anki::Collection again = anki::readPackage(bytes);
    FUZZ_CHECK(again.problem == collection.problem &&
               again.notes.size() == collection.notes.size() && again.media == collection.media);
    return 0;
}
