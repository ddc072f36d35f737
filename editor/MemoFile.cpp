#include "editor/MemoFile.h"

#include "runtime/FileReplace.h"
#include "runtime/IoFailure.h"
#include "runtime/MemoText.h"
#include "runtime/RawByte.h"
#include "runtime/TextCodec.h"
#include "runtime/TextFile.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace memofile {

void readLines(QPlainTextEdit& memo, const QString& path, TextFormat& format)
{
    TextFile file;
    file.assign(path);
    file.reset();
    format = file.detectFormat().withDefaults();
    file.setLineBreaks(format.lineEnd == LineEnd::lineFeed ? LineBreaks::lineFeed
                                                           : LineBreaks::carriageReturn);
    // The editor shows the whole file: what stands after an old end-of-file byte is the user's
    // too, and a save must not destroy it.
    file.setStopsAtEndOfFileByte(false);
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
            text += memotext::lineForDisplay(file.readLine(), format.encoding);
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

QByteArray bytesToSave(QPlainTextEdit& memo, const TextFormat& format)
{
    auto result = memotext::documentBytes(*memo.document(), format);
    if (auto* bytes = std::get_if<QByteArray>(&result))
        return std::move(*bytes);
    const auto& bad = std::get<memotext::Unencodable>(result);
    const int start = memo.document()->findBlockByNumber(bad.line).position() + bad.column;
    QTextCursor cursor(memo.document());
    cursor.setPosition(start);
    cursor.setPosition(start + int(bad.character.size()), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    const QString shown =
        bad.character.size() == 1 && rawbyte::isRawByte(bad.character.at(0))
            ? QStringLiteral("バイト %1")
                  .arg(uchar(rawbyte::toByte(bad.character.at(0))), 2, 16, QLatin1Char('0'))
                  .toUpper()
            : bad.character;
    QString text =
        QStringLiteral("%1 行目の「%2」は %3 で表せない文字のため保存できません")
            .arg(QString::number(bad.line + 1), shown, textcodec::encodingName(format.encoding));
    // Every character has a UTF-8 form: the way out is worth saying.
    if (format.encoding == TextEncoding::shiftJis)
        text += QStringLiteral("。新規保存で文字コードに UTF-8 を選ぶと保存できます");
    throw Failure(text);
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
