#include "editor/MemoEdit.h"

#include "runtime/MemoText.h"
#include "runtime/SjisText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void MemoEdit::keyPressEvent(QKeyEvent* event)
{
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
    QPointF offset = contentOffset();
    const int bottom = viewport()->rect().bottom();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (bounds.top() > bottom)
            break;
        if (block.isVisible())
            markRawBytes(painter, block, offset);
        offset.ry() += bounds.height();
    }
}

void MemoEdit::markRawBytes(QPainter& painter, const QTextBlock& block, QPointF blockOrigin)
{
    const QString text = block.text();
    const QTextLayout* layout = block.layout();
    if (!layout)
        return;
    const QPointF origin = blockOrigin + layout->position();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!memotext::isRawByte(text.at(i)))
            continue;
        const QTextLine line = layout->lineForTextPosition(int(i));
        if (!line.isValid())
            continue;
        const qreal left = line.cursorToX(int(i));
        const qreal right = line.cursorToX(int(i) + 1);
        const QRectF cell(origin.x() + left, origin.y() + line.y(), right - left, line.height());
        const int byte = text.at(i).unicode() - sjis::rawByteBase;
        QFont small = font();
        small.setPixelSize(std::max(6, int(line.height() * 0.55)));
        painter.fillRect(cell, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0.5, 1.5, -0.5, -1.5));
        painter.setPen(palette().color(QPalette::Text));
        painter.setFont(small);
        painter.drawText(cell, Qt::AlignCenter,
                         QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    }
}
