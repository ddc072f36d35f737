/*
 * Recognises a header row when both cells, decoded in the list's encoding, trimmed and lowercased,
 * are in a fixed set of column names. takenAsHeaderRow then records a notice naming the two cells
 * and reports true, so the reader drops the row.
 */
#include "wordlists/HeaderRow.h"

#include "text/TextCodec.h"

#include <QSet>

namespace wordlists {

namespace {

bool isColumnName(const QByteArray& cell, TextEncoding encoding)
{
    static const QSet<QString> names{
        QStringLiteral("英語"),       QStringLiteral("日本語"),   QStringLiteral("英単語"),
        QStringLiteral("単語"),       QStringLiteral("意味"),     QStringLiteral("訳"),
        QStringLiteral("和訳"),       QStringLiteral("日本語訳"), QStringLiteral("英訳"),
        QStringLiteral("問題"),       QStringLiteral("答え"),     QStringLiteral("解答"),
        QStringLiteral("表"),         QStringLiteral("裏"),       QStringLiteral("表面"),
        QStringLiteral("裏面"),       QStringLiteral("英"),       QStringLiteral("和"),
        QStringLiteral("english"),    QStringLiteral("japanese"), QStringLiteral("word"),
        QStringLiteral("words"),      QStringLiteral("meaning"),  QStringLiteral("translation"),
        QStringLiteral("front"),      QStringLiteral("back"),     QStringLiteral("term"),
        QStringLiteral("definition"), QStringLiteral("question"), QStringLiteral("answer"),
        QStringLiteral("vocabulary"), QStringLiteral("en"),       QStringLiteral("ja"),
    };
    // Lowercasing lets English, ENGLISH and english match; the Japanese names are unchanged by it.
    const QString text = textcodec::toUnicode(cell, encoding).trimmed().toLower();
    return names.contains(text);
}

} // namespace

bool isHeaderRow(const QByteArray& english, const QByteArray& japanese, TextEncoding encoding)
{
    return isColumnName(english, encoding) && isColumnName(japanese, encoding);
}

bool takenAsHeaderRow(WordList& list, const WordPair& pair)
{
    // Only the first row can qualify, and not when the list already holds a notice. A second
    // header-like row, or one in a list with another notice, is drilled as a pair.
    if (!list.pairs.empty() || !list.notice.isEmpty() ||
        !isHeaderRow(pair.english, pair.japanese, list.wordEncoding))
        return false;
    list.notice = QStringLiteral("先頭の行「%1」「%2」は列の見出しとして出題しません")
                      .arg(textcodec::toUnicode(pair.english, list.wordEncoding).trimmed(),
                           textcodec::toUnicode(pair.japanese, list.wordEncoding).trimmed());
    return true;
}

} // namespace wordlists
