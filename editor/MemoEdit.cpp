#include "editor/MemoEdit.h"

#include "text/MemoText.h"
#include "text/SjisText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <utility>

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &MemoEdit::keepOffPieceEnd);
}

void MemoEdit::keepOffPieceEnd()
{
    // Between a piece's mark and its end the caret would put typed text after the mark, where it
    // would end the line of the file instead of going on with it. The caret stays before the
    // mark, and moving right past the mark goes on to the next piece.
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const QTextBlock block = cursor.block();
    const bool pastMark = !cursor.hasSelection() && cursor.atBlockEnd() && block.length() > 1 &&
                          memotext::isContinuation(block.text().back()) && block.next().isValid();
    const int previous = std::exchange(lastPosition, position);
    if (!pastMark)
        return;
    cursor.setPosition(previous == position - 1 ? position + 1 : position - 1);
    lastPosition = cursor.position();
    setTextCursor(cursor);
}

void MemoEdit::keyPressEvent(QKeyEvent* event)
{
    // Alt with a key is a menu key or nothing; the text would otherwise take the character and
    // a word list would be saved with it. The menu keys have fired before the press comes here.
    const Qt::KeyboardModifiers held = event->modifiers();
    if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !event->text().isEmpty() &&
        event->text().front().isPrint()) {
        event->accept();
        return;
    }
    // Qt would put a line separator character into the line, which has no Shift-JIS form;
    // the user means a new line, as with Enter.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QPlainTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const QRectF area = event->rect();
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (bounds.top() > area.bottom())
            break;
        if (block.isVisible() && bounds.bottom() >= area.top())
            markRawBytes(painter, block, offset, area);
        offset.ry() += bounds.height();
    }
}

void MemoEdit::markRawBytes(QPainter& painter, const QTextBlock& block, QPointF blockOrigin,
                            const QRectF& area)
{
    const QTextLayout* layout = block.layout();
    if (!layout)
        return;
    const QString text = block.text();
    const QPointF origin = blockOrigin + layout->position();
    for (int n = 0; n < layout->lineCount(); ++n) {
        const QTextLine line = layout->lineAt(n);
        const qreal top = origin.y() + line.y();
        if (top > area.bottom() || top + line.height() < area.top())
            continue;
        // A file with line feeds alone is one line of thousands of marks, and finding where a
        // character stands costs a walk along the line; so only the characters that reach into
        // the repainted area are looked at, one more on either side for rounding.
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        const int first = std::max(
            lineStart, line.xToCursor(area.left() - origin.x(), QTextLine::CursorOnCharacter) - 1);
        const int last = std::min(
            lineEnd, line.xToCursor(area.right() - origin.x(), QTextLine::CursorOnCharacter) + 2);
        QFont small = font();
        small.setPixelSize(std::max(6, int(line.height() * 0.55)));
        painter.setFont(small);
        for (int i = first; i < last; ++i) {
            const bool raw = memotext::isRawByte(text.at(i));
            if (!raw && !memotext::isContinuation(text.at(i)))
                continue;
            const qreal left = line.cursorToX(i);
            const qreal right = line.cursorToX(i + 1);
            const QRectF cell(origin.x() + left, top, right - left, line.height());
            painter.fillRect(cell, palette().color(QPalette::Base));
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(0.5, 1.5, -0.5, -1.5));
            painter.setPen(palette().color(QPalette::Text));
            const int byte = text.at(i).unicode() - sjis::rawByteBase;
            painter.drawText(cell, Qt::AlignCenter,
                             raw ? QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper()
                                 : QStringLiteral("→"));
        }
    }
}
