// The editor's open and save, in every encoding and with any mix of line ends: a file opened and
// saved unedited comes back with every byte, each line with its own line end; one character typed,
// one line broken or one character deleted changes the saved bytes by exactly that and nothing
// around it; and what was saved opens and saves the same.
#include "FuzzSupport.h"
#include "editor/MemoFile.h"
#include "text/IoFailure.h"
#include "text/MemoText.h"
#include "text/TextCodec.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

QByteArray writeAndOpen(const QByteArray& bytes, QPlainTextEdit& memo, TextFormat& format)
{
    const QString path = fuzz::scratchFile(QStringLiteral("open.txt"), bytes);
    FUZZ_CHECK(memofile::readLines(memo, path, format));
    const auto saved = memofile::bytesToSave(memo, format, true, format.encoding);
    FUZZ_CHECK(saved.has_value());
    return *saved;
}

// True when b is a with one run of bytes put in (or taken out, when b is shorter) and nothing
// else changed.
bool differsByOneRun(const QByteArray& a, const QByteArray& b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    return prefix + suffix == shorter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::application();
    fuzz::Input input(data, size);
    const std::uint8_t edit = input.byte() % 4;
    const int where = input.byte() << 8 | input.byte();
    const QByteArray bytes = input.rest();

    QPlainTextEdit memo;
    TextFormat format;
    const QByteArray saved = writeAndOpen(bytes, memo, format);
    FUZZ_CHECK(format == detectFormat(bytes).withDefaults());
    FUZZ_CHECK(saved == bytes);

    // Saved, opened again and saved again, the bytes stay.
    {
        QPlainTextEdit again;
        TextFormat againFormat;
        FUZZ_CHECK(writeAndOpen(saved, again, againFormat) == saved);
        FUZZ_CHECK(againFormat == format);
    }
    if (edit == 0)
        return 0;

    QTextDocument& document = *memo.document();
    int position = where % document.characterCount();
    // The caret never stands between the halves of a character beyond the BMP.
    if (position > 0 && document.characterAt(position).isLowSurrogate())
        --position;
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    // The caret never rests after a piece's mark.
    if (cursor.atBlockEnd() && cursor.block().next().isValid() && cursor.block().length() > 1 &&
        memotext::isContinuation(cursor.block().text().back()))
        cursor.setPosition(--position);
    const QString around = document.toRawText().mid(std::max(0, position - 1), 2);
    const bool nextToRawByte = std::any_of(around.begin(), around.end(), memotext::isRawByte);
    qsizetype removed = 0;
    // A line break typed repeats the end before its line, as the line after that end holds it.
    const QVariant ownEnd = cursor.block().blockFormat().property(memotext::lineEndProperty);
    qsizetype lineEndSize = format.lineEnd == LineEnd::carriageReturn ? 2 : 1;
    if (ownEnd.isValid())
        lineEndSize = memotext::ReadLineEnd(ownEnd.toInt()) == memotext::ReadLineEnd::crLf ? 2 : 1;
    // A UTF-16 character is two bytes, the ASCII ones too.
    const qsizetype unit = textcodec::isWide(format.encoding) ? 2 : 1;
    if (edit == 1) {
        cursor.insertText(QStringLiteral("x"));
    } else if (edit == 2) {
        cursor.insertBlock();
    } else {
        if (cursor.atEnd() || memotext::isContinuation(document.characterAt(position)))
            return 0;
        // Delete takes the whole character as the user sees it: a run of combining marks (a
        // half-width ﾟ among them) goes with the character before it.
        QTextCursor character = cursor;
        character.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        removed = character.selectedText().size();
        cursor.deleteChar();
    }
    try {
        const auto changed = memofile::bytesToSave(memo, format, true, format.encoding);
        FUZZ_CHECK(changed.has_value());
        if (std::getenv("FUZZ_SHOW"))
            std::fprintf(stderr, "saved   %s\nchanged %s\n", saved.toHex(' ').constData(),
                         changed->toHex(' ').constData());
        FUZZ_CHECK(differsByOneRun(saved, *changed));
        if (edit == 1)
            FUZZ_CHECK(changed->size() == saved.size() + unit);
        else if (edit == 2)
            FUZZ_CHECK(changed->size() == saved.size() + unit * lineEndSize);
        else
            FUZZ_CHECK(changed->size() <= saved.size() &&
                       changed->size() >= saved.size() - 4 * removed);
    } catch (const Failure&) {
        // Only a UTF-8 file without a mark refuses a save, and only where the edit put a byte
        // between raw bytes that made a character, so that it would read back as Shift-JIS.
        FUZZ_CHECK(format.encoding == TextEncoding::utf8 && !format.byteOrderMark && nextToRawByte);
    }
    return 0;
}
