#include "editor/MemoFile.h"

#include "runtime/FileReplace.h"
#include "runtime/IoFailure.h"
#include "runtime/MemoText.h"
#include "runtime/TextFile.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace memofile {

void readLines(QPlainTextEdit& memo, const QString& path)
{
    TextFile file;
    file.assign(path);
    file.reset();
    // Appending to the widget line by line makes it lay out the text again each time; gathering
    // the lines and handing them over at once is the same text in a fraction of the time.
    QString text;
    bool anyLine = false;
    const auto show = [&] {
        if (!anyLine)
            return;
        memo.setPlainText(text);
        memo.document()->setModified(true);
    };
    try {
        while (!file.eof()) {
            text += memotext::lineForDisplay(file.readLine());
            text += QLatin1Char('\n');
            anyLine = true;
        }
    } catch (...) {
        show();
        throw;
    }
    show();
    file.close();
}

QByteArray bytesToSave(QPlainTextEdit& memo)
{
    auto result = memotext::documentBytes(*memo.document());
    if (auto* bytes = std::get_if<QByteArray>(&result))
        return std::move(*bytes);
    const auto& bad = std::get<memotext::Unencodable>(result);
    const int start = memo.document()->findBlockByNumber(bad.line).position() + bad.column;
    QTextCursor cursor(memo.document());
    cursor.setPosition(start);
    cursor.setPosition(start + int(bad.character.size()), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    throw Failure(QStringLiteral("%1 行目の「%2」は Shift-JIS で表せない文字のため保存できません")
                      .arg(QString::number(bad.line + 1), bad.character));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    switch (replaceFileContents(path, bytes)) {
    case FileWriteOutcome::written:
        return;
    case FileWriteOutcome::cannotCreate:
        throw Failure(QStringLiteral("ファイル %1 を作成できません").arg(path));
    case FileWriteOutcome::writeFailed:
        throw Failure(QStringLiteral("ストリームへの書き込みエラー"));
    }
}

} // namespace memofile
