#include "editor/MemoFile.h"

#include "editor/WorkProgress.h"
#include "text/FileReplace.h"
#include "text/IoFailure.h"
#include "text/MemoText.h"
#include "text/RawByte.h"
#include "text/TextCodec.h"
#include "text/TextFile.h"
#include "text/WideLines.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace memofile {
namespace {

// How much is read before the text area takes it and the window gets a turn: small enough to
// keep every step to a few tens of milliseconds, large enough that the steps cost little.
constexpr qsizetype readPart = 64 * 1024;
constexpr qsizetype charactersPerStep = 1024 * 1024;

QString shownName(const QString& path)
{
    return QFileInfo(path).fileName();
}

bool succeeded(FileWriteOutcome outcome, const QString& path)
{
    switch (outcome) {
    case FileWriteOutcome::written:
        return true;
    case FileWriteOutcome::cancelled:
        return false;
    case FileWriteOutcome::cannotCreate:
        throw Failure(QStringLiteral("ファイル %1 を作成できません").arg(path));
    case FileWriteOutcome::writeFailed:
        throw Failure(QStringLiteral("ストリームへの書き込みエラー"));
    }
    return false;
}

} // namespace

bool readLines(QPlainTextEdit& memo, const QString& path, TextFormat& format,
               Unreadable* unreadable, std::optional<TextEncoding> chosen)
{
    TextFile file;
    file.assign(path);
    file.reset();
    const DetectedFormat detected = file.detectFormat(chosen);
    format = detected.withDefaults();
    if (unreadable)
        *unreadable = detected.unreadable;
    // Each line ends where the file ends it, CR LF, CR or LF, and goes back with that end.
    file.setLineBreaks(LineBreaks::any);
    // The editor shows the whole file: what stands after an old end-of-file byte is the user's
    // too, and a save must not destroy it.
    file.setStopsAtEndOfFileByte(false);

    QTextDocument& document = *memo.document();
    // The lines go in at the end, a step at a time: handing the whole text over at once would
    // hold the window for as long as it takes and need the text twice in memory. Nothing read
    // can be undone line by line.
    document.setUndoRedoEnabled(false);
    memotext::DocumentBuilder builder(document, format);
    WorkProgress progress(&memo, QStringLiteral("%1 を読み込んでいます").arg(shownName(path)),
                          file.size());
    bool completed = false;
    // A UTF-16 line end is two bytes, and a byte 0x0A or 0x0D may be half of any character: the
    // file is split by its code units instead.
    std::optional<WideLines> wide;
    if (textcodec::isWide(format.encoding))
        wide.emplace(file.readAll(), format.encoding == TextEncoding::utf16be);
    try {
        bool lineOpen = false;
        while (wide ? !wide->atEnd() : !file.eof()) {
            bool lineEnded = false;
            QByteArrayView end;
            if (wide) {
                builder.addToLine(wide->readLinePart(readPart, lineEnded, end));
            } else {
                builder.addToLine(file.readLinePart(readPart, lineEnded));
                end = file.lastLineEnd();
            }
            // A line cut off by the end of the file has no line end, and gets none.
            lineEnded = lineEnded && !end.isEmpty();
            lineOpen = !lineEnded;
            if (lineEnded)
                builder.endLine(memotext::readLineEnd(end));
            if (builder.pending() >= charactersPerStep) {
                builder.flush();
                // The caret stays at the start, as for a text put in all at once; text inserted
                // where it stood would otherwise carry it along.
                memo.moveCursor(QTextCursor::Start);
                if (!progress.advance(wide ? wide->position() : file.bytesRead()))
                    break;
            }
        }
        if (!progress.cancelled()) {
            // The last line needs no line end of its own, and a save gives it none.
            if (lineOpen)
                builder.endText();
            builder.flush();
            memo.moveCursor(QTextCursor::Start);
            completed = true;
        }
    } catch (...) {
        builder.flush();
        memo.moveCursor(QTextCursor::Start);
        document.setUndoRedoEnabled(true);
        memo.document()->setModified(!document.isEmpty());
        throw;
    }
    if (!completed)
        memo.clear();
    document.setUndoRedoEnabled(true);
    document.setModified(!document.isEmpty());
    file.close();
    return completed;
}

std::optional<QByteArray> bytesToSave(QPlainTextEdit& memo, const TextFormat& format,
                                      bool ownLineEnds, TextEncoding readIn)
{
    memotext::DocumentEncoder encoder(*memo.document(), format, ownLineEnds, readIn);
    WorkProgress progress(&memo, QStringLiteral("保存する文字を変換しています"), encoder.total());
    while (encoder.encodeSome(charactersPerStep)) {
        if (!progress.advance(encoder.done()))
            return std::nullopt;
    }
    if (!encoder.failed())
        return encoder.takeBytes();

    const memotext::Unencodable& bad = encoder.unencodable();
    QTextCursor cursor(memo.document());
    cursor.setPosition(bad.position);
    cursor.setPosition(bad.position + int(bad.character.size()), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    const bool rawByte = bad.character.size() == 1 && rawbyte::isRawByte(bad.character.at(0));
    const QString shown =
        rawByte ? QStringLiteral("バイト %1")
                      .arg(uchar(rawbyte::toByte(bad.character.at(0))), 2, 16, QLatin1Char('0'))
                      .toUpper()
                : bad.character;
    QString text =
        QStringLiteral("%1 行目の「%2」は %3 で表せない文字のため保存できません")
            .arg(QString::number(bad.line + 1), shown, textcodec::encodingName(format.encoding));
    // Every character has a UTF-8 form, and Shift-JIS takes every byte as it is: the way out is
    // worth saying.
    if (rawByte && format.encoding != TextEncoding::utf8)
        text += QStringLiteral("。読めなかったバイトは、新規保存で文字コードに Shift-JIS か "
                               "UTF-8 (BOM 付き) を選ぶとそのまま保存できます");
    else if (!rawByte &&
             (format.encoding == TextEncoding::shiftJis || format.encoding == TextEncoding::eucJp))
        text += QStringLiteral("。新規保存で文字コードに UTF-8 を選ぶと保存できます");
    throw Failure(text);
}

bool writeFile(QWidget* window, const QString& path, const QByteArray& bytes)
{
    WorkProgress progress(window, QStringLiteral("%1 を保存しています").arg(shownName(path)),
                          bytes.size());
    return succeeded(
        replaceFileContents(path, bytes, [&](qint64 written) { return progress.advance(written); }),
        path);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    succeeded(replaceFileContents(path, bytes), path);
}

} // namespace memofile
