// The editor's text area: plain lines of Shift-JIS text, with the bytes that have no character
// of their own (invalid Shift-JIS, a line feed inside a line) shown as framed hex codes.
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
    void markRawBytes(QPainter& painter, const QTextBlock& block, QPointF blockOrigin,
                      const QRectF& area);
};
