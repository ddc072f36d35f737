/*
 * Turns a package's notes into English–Japanese pairs through a package engine loaded on demand.
 * When the engine cannot be had, or the collection it reads reports a problem, the list returns
 * with brokenPackage, a message from packageProblemText and no pairs. Otherwise notes are walked
 * in collection order. Cloze notes, and notes whose type is unknown or whose sides come out empty,
 * are only counted. Each kept note may attach the first of its sounds that the package holds.
 */
#include "wordlists/ApkgReader.h"

#include "wordlists/ListText.h"
#include "wordlists/anki/DeckSides.h"
#include "wordlists/anki/EngineLoader.h"

namespace wordlists {
namespace {

QString packageProblemText(const anki::Collection& collection)
{
    switch (collection.problem) {
    case anki::PackageProblem::notZip:
        return QStringLiteral("zip ファイルとして開けません");
    case anki::PackageProblem::noCollection:
        return QStringLiteral("Anki のコレクションが入っていません");
    case anki::PackageProblem::tooLarge:
        // The limit shown is largestCollection in whole MiB; integer division drops any remainder.
        return QStringLiteral("展開すると %1 MiB を超える部分があり、読み込みません")
            .arg(anki::largestCollection / (1024 * 1024));
    case anki::PackageProblem::brokenCompression:
        return QStringLiteral("圧縮されたデータが壊れています");
    case anki::PackageProblem::brokenCollection:
        return QStringLiteral("コレクションのデータベースが壊れています");
    case anki::PackageProblem::none:
        break;
    }
    // none gives no text; read calls this only after seeing a problem.
    return {};
}

} // namespace

bool ApkgReader::takes(const ListFile& file) const
{
    return hasExtension(file, ".apkg") || hasExtension(file, ".colpkg");
}

WordList ApkgReader::read(const ListFile& file) const
{
    WordList list;
    list.wordEncoding = TextEncoding::utf8;
    list.fileFormat = {TextEncoding::utf8, false, LineEnd::lineFeed};
    QString reason;
    const anki::PackageEngine* engine = anki::packageEngine(reason);
    if (!engine) {
        list.problem = ListProblem::brokenPackage;
        list.detail = QStringLiteral("Anki のデッキを読む部品を読み込めません (%1)").arg(reason);
        return list;
    }
    const anki::Collection collection = engine->read(file.bytes);
    if (collection.problem != anki::PackageProblem::none) {
        list.problem = ListProblem::brokenPackage;
        list.detail = packageProblemText(collection);
        if (!collection.detail.isEmpty())
            list.detail += QStringLiteral(" (%1)").arg(collection.detail);
        return list;
    }
    for (const anki::Note& note : collection.notes) {
        const auto type = collection.types.constFind(note.typeId);
        if (type != collection.types.constEnd() && type->cloze) {
            ++list.skippedCloze;
            continue;
        }
        // A note whose type id is missing from types gets no sides and lands in skipped, not
        // skippedCloze.
        const std::optional<anki::NoteSides> sides = type == collection.types.constEnd()
                                                         ? std::nullopt
                                                         : anki::noteSides(*type, note.fields);
        if (!sides || sides->english.isEmpty() || sides->japanese.isEmpty()) {
            ++list.skipped;
            continue;
        }
        const QByteArray english = sides->english.toUtf8();
        list.pairs.push_back({english, sides->japanese.toUtf8()});
        for (const QString& sound : sides->sounds) {
            const auto entry = collection.media.constFind(sound);
            if (entry != collection.media.constEnd()) {
                // Several notes with the same English side keep the recording of the first; the
                // break still ends the search for this note.
                if (!list.recordings.contains(english))
                    list.recordings.insert(english, *entry);
                break;
            }
        }
    }
    return list;
}

} // namespace wordlists
