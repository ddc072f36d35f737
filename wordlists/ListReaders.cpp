/*
 * Picks the reader for a word list file and words what the user is told when a file is too large
 * or cannot be read. readWordList asks each reader in a fixed order whether it takes the file and
 * lets the first that does read it. A DecodedOnce held for the whole call lets every reader's
 * takes and the final read share one decoding of the bytes. The size bound depends only on the
 * path's extension.
 */
#include "wordlists/ListReaders.h"

#include "wordlists/AnkiTextReader.h"
#include "wordlists/ApkgReader.h"
#include "wordlists/CsvReader.h"
#include "wordlists/KvtmlReader.h"
#include "wordlists/ListText.h"
#include "wordlists/TabPairReader.h"
#include "wordlists/TwoLineReader.h"
#include "wordlists/UnknownReader.h"

#include <QFileInfo>

namespace wordlists {

WordList readWordList(const ListFile& file)
{
    // Built on the first call and shared by every later one.
    static const ApkgReader apkg;
    static const KvtmlReader kvtml;
    static const AnkiTextReader anki;
    static const CsvReader csv;
    static const TabPairReader tabPairs;
    static const TwoLineReader twoLines;
    static const UnknownReader unknown;
    // Order matters: TwoLineReader takes any text in a known encoding and UnknownReader takes
    // every file, so the stricter readers must come before them.
    static const ListReader* const readers[] = {&apkg,     &kvtml,    &anki,    &csv,
                                                &tabPairs, &twoLines, &unknown};
    // Lives until the function returns, so the chosen reader's read reuses the decoding that its
    // own or an earlier reader's takes already made.
    const DecodedOnce decodedOnce;
    for (const ListReader* reader : readers) {
        if (reader->takes(file))
            return reader->read(file);
    }
    return unknown.read(file);
}

qint64 largestListOf(const QString& path)
{
    // Lower-cased, so "Deck.APKG" gets the package bound of 512 MB and "list.txt" the list bound
    // of 16 MB.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("apkg") || suffix == QLatin1String("colpkg") ? largestPackage
                                                                                : largestList;
}

QString tooLargeText(const QString& path, qint64 size)
{
    const auto megabytes = [](qint64 bytes) {
        // One decimal of units of 1024 × 1024 bytes: 20971520 bytes gives "20.0 MB".
        return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
    };
    return QStringLiteral(
               "%1 (%2) は大きすぎて単語リストとして読めません。%3 までのファイルを選んでください")
        .arg(QFileInfo(path).fileName(), megabytes(size), megabytes(largestListOf(path)));
}

QString problemText(const QString& path, const WordList& list)
{
    const QString name = QFileInfo(path).fileName();
    // Broken files carry their reader's own detail and are worded before any encoding reason.
    if (list.problem == ListProblem::brokenXml)
        return QStringLiteral("%1 は単語リストとして読めません。XML が壊れています (%2)")
            .arg(name, list.detail);
    if (list.problem == ListProblem::brokenPackage)
        return QStringLiteral("%1 は Anki のデッキとして読めません。%2").arg(name, list.detail);
    QString why;
    switch (list.unreadable) {
    case Unreadable::binary:
        why = QStringLiteral("画像などのテキストでないファイルか、BOM のない UTF-16/UTF-32 です");
        break;
    case Unreadable::otherEncoding:
        why = QStringLiteral(
            "UTF-32 か ISO-2022-JP (JIS) で書かれていて、読める文字コードではありません");
        break;
    case Unreadable::undecodable:
    case Unreadable::none:
        why = QStringLiteral("Shift-JIS、EUC-JP、UTF-8、UTF-16 のどれのテキストでもありません");
        break;
    }
    return QStringLiteral("%1 は単語リストとして読めません。%2").arg(name, why);
}

} // namespace wordlists
