// The editor's text area: plain lines of text, with the bytes that have no character of their own
// (invalid Shift-JIS, a line feed inside a line) shown as framed hex codes, and the pieces of a
// line too long to show as one each ended by a framed arrow.
#pragma once

#include <QPlainTextEdit>

class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void keepOffPieceEnd();
    void markRawBytes(QPainter& painter, const QTextBlock& block, QPointF blockOrigin,
                      const QRectF& area);

    int lastPosition = 0;
};
