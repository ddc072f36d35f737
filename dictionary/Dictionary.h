// The two dictionaries of Debian's packages dict-freedict-eng-jpn and dict-freedict-jpn-eng, as
// the windows use them. Nothing is read at start-up: the first look-up (or prepare(), where a
// window knows one will come) loads the index on a thread of its own.
#pragma once

#include "dictionary/DictdFile.h"
#include "dictionary/DictionaryEntry.h"

#include <QList>
#include <QString>
#include <future>
#include <memory>
#include <mutex>

namespace dictionary {

class Dictionary
{
public:
    // The English-Japanese and the Japanese-English dictionary where their packages install
    // them.
    static Dictionary& englishJapanese();
    static Dictionary& japaneseEnglish();
    // Points both at files of the same names in another folder, for tests; loaded afresh.
    static void useFolder(const QString& folder);

    Dictionary(QString indexPath, QString dataPath);

    // Whether the files are there; asks the file system only.
    bool isInstalled() const;
    // Starts loading on a thread, if that has not begun; returns at once.
    void prepare();
    // The Debian package that installs this dictionary.
    QString packageName() const;

    // English-Japanese: the articles for word, or else for the first of its base forms the
    // dictionary has (Inflection.h). Empty when there is none or the dictionary cannot be read.
    QList<Entry> lookUp(const QString& word);
    // The transcription of the first article of word (or its base form) that has one.
    QString ipa(const QString& word);
    // Japanese-English: the English meanings given for a Japanese word.
    QStringList meanings(const QString& japanese);

private:
    struct Loaded
    {
        std::optional<DictdFile> file;
        OpenFailure failure = OpenFailure::missing;
    };
    // Waits for the load begun by prepare().
    Loaded& loaded();
    QList<QByteArray> articles(const QString& word);

    QString indexPath;
    QString dataPath;
    std::mutex mutex;
    std::shared_future<std::shared_ptr<Loaded>> loading;
};

} // namespace dictionary
