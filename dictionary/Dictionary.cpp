/*
 * Keeps one lazily created Dictionary per direction in function-local statics and loads each one's
 * files on a thread of its own. prepare() starts the load once, under the mutex; loaded() waits on
 * the shared future; articles() then reads under the mutex, because a read moves the data device
 * and its chunk cache. lookUp() tries the typed word and then its base forms, and returns the
 * first that yields parsed entries; ipa() and meanings() build on lookUp() and articles().
 */
#include "dictionary/Dictionary.h"

#include "dictionary/Inflection.h"

#include <QFileInfo>

namespace dictionary {

namespace {

const char* const debianFolder = "/usr/share/dictd";
const char* const englishJapaneseName = "freedict-eng-jpn";
const char* const japaneseEnglishName = "freedict-jpn-eng";

QString pathOf(const QString& folder, const char* name, const char* suffix)
{
    return folder + QLatin1Char('/') + QLatin1String(name) + QLatin1String(suffix);
}

std::unique_ptr<Dictionary> makeDictionary(const QString& folder, const char* name)
{
    return std::make_unique<Dictionary>(pathOf(folder, name, ".index"),
                                        pathOf(folder, name, ".dict.dz"));
}

// Created on the first call, so no Dictionary exists before something asks for one; useFolder()
// assigns through the reference returned here.
std::unique_ptr<Dictionary>& englishJapaneseSlot()
{
    static std::unique_ptr<Dictionary> slot =
        makeDictionary(QLatin1String(debianFolder), englishJapaneseName);
    return slot;
}

std::unique_ptr<Dictionary>& japaneseEnglishSlot()
{
    static std::unique_ptr<Dictionary> slot =
        makeDictionary(QLatin1String(debianFolder), japaneseEnglishName);
    return slot;
}

} // namespace

Dictionary& Dictionary::englishJapanese()
{
    return *englishJapaneseSlot();
}

Dictionary& Dictionary::japaneseEnglish()
{
    return *japaneseEnglishSlot();
}

void Dictionary::useFolder(const QString& folder)
{
    // Assigning destroys the old Dictionary, so references taken from englishJapanese() before
    // this must not be used after it. If a load is still running, destroying its last std::async
    // future waits for that load to end.
    englishJapaneseSlot() = makeDictionary(folder, englishJapaneseName);
    japaneseEnglishSlot() = makeDictionary(folder, japaneseEnglishName);
}

Dictionary::Dictionary(QString indexPath, QString dataPath)
    : indexPath(std::move(indexPath)), dataPath(std::move(dataPath))
{
}

bool Dictionary::isInstalled() const
{
    return QFileInfo(indexPath).isFile() && QFileInfo(dataPath).isFile();
}

QString Dictionary::packageName() const
{
    // "/usr/share/dictd/freedict-eng-jpn.index" gives "dict-freedict-eng-jpn": completeBaseName
    // drops only the last suffix.
    return QStringLiteral("dict-") + QFileInfo(indexPath).completeBaseName();
}

void Dictionary::prepare()
{
    std::lock_guard lock(mutex);
    // valid() stays true after the load ends, even when it failed, so a dictionary is loaded at
    // most once per object.
    if (loading.valid())
        return;
    // The paths are copied into the task so the thread never reads this object. The shared_ptr
    // lets every copy of the shared_future reach one Loaded through a non-const reference.
    loading = std::async(std::launch::async, [index = indexPath, data = dataPath] {
                  auto result = std::make_shared<Loaded>();
                  result->file = DictdFile::open(index, data, &result->failure);
                  return result;
              }).share();
}

Dictionary::Loaded& Dictionary::loaded()
{
    prepare();
    // Blocks until the thread is done; prepare() has released the mutex by then, so the wait holds
    // no lock.
    return *loading.get();
}

QList<QByteArray> Dictionary::articles(const QString& word)
{
    Loaded& dictionary = loaded();
    std::lock_guard lock(mutex);
    if (!dictionary.file || word.isEmpty())
        return {};
    return dictionary.file->articles(word.toUtf8());
}

QList<Entry> Dictionary::lookUp(const QString& word)
{
    for (const QString& candidate : baseFormCandidates(word)) {
        QList<Entry> entries;
        for (const QByteArray& article : articles(candidate)) {
            Entry entry = parseEnglishArticle(article);
            if (!entry.senses.isEmpty())
                entries.append(std::move(entry));
        }
        // A candidate whose articles parse into no senses counts as not found, and the next base
        // form is tried.
        if (entries.isEmpty())
            continue;
        // "Apple" the company after "apple" the fruit: the word as typed comes first.
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            // An exact match ranks above the rest; stable_sort keeps the index order otherwise.
            // Looking up "apple" with "Apple" and "apple" gives "apple", "Apple".
            return (a.headword == candidate) > (b.headword == candidate);
        });
        return entries;
    }
    return {};
}

QString Dictionary::ipa(const QString& word)
{
    for (const Entry& entry : lookUp(word))
        if (!entry.ipa.isEmpty())
            return entry.ipa;
    return {};
}

QStringList Dictionary::meanings(const QString& japanese)
{
    QStringList all;
    for (const QByteArray& article : articles(japanese.trimmed()))
        for (const QString& meaning : parseJapaneseArticle(article))
            if (!all.contains(meaning))
                all.append(meaning);
    return all;
}

} // namespace dictionary
