// The editor's text area: the framed marks it draws over bytes that have no character of their
// own, wherever in a line they stand and whatever part of the area is repainted.
#include "desktop/JapaneseFonts.h"
#include "editor/MemoEdit.h"
#include "text/MemoText.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

namespace {

// The frame of a mark is drawn in the palette's mid colour, which nothing else in the text area
// uses; the test makes it a green no text can have.
const QColor frameColour(0, 220, 0);

// A line of 100,000 bytes, as a Linux word list of 10,000 lines shows itself: one line, with a
// mark for each of its line feeds.
QByteArray linuxWordList()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 100000; ++i)
        bytes += "word" + QByteArray::number(i) + '\n';
    return bytes;
}

} // namespace

class TestMemoEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rawByteMarksCoverTheirBytes_data();
    void rawByteMarksCoverTheirBytes();
};

void TestMemoEdit::initTestCase()
{
    mapJapaneseFontNames();
}

void TestMemoEdit::rawByteMarksCoverTheirBytes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("scrolledTo");
    QTest::addColumn<bool>("partOfTheArea");
    const QByteArray invalid = QByteArray("a\x80"
                                          "b\xFD"
                                          "c\xA0"
                                          "\xE3\x81\x82"
                                          "d\n"
                                          "e")
                                   .repeated(12);
    QTest::addRow("short line, whole area") << invalid << 0.0 << false;
    QTest::addRow("short line, part of the area") << invalid << 0.0 << true;
    const QByteArray linux = linuxWordList();
    QTest::addRow("long line, its middle") << linux << 0.5 << false;
    QTest::addRow("long line, its middle, part of the area") << linux << 0.5 << true;
    QTest::addRow("long line, its end") << linux << 1.0 << false;
}

void TestMemoEdit::rawByteMarksCoverTheirBytes()
{
    QFETCH(QByteArray, line);
    QFETCH(double, scrolledTo);
    QFETCH(bool, partOfTheArea);
    MemoEdit memo;
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    QPalette palette = memo.palette();
    palette.setColor(QPalette::Mid, frameColour);
    memo.setPalette(palette);
    memo.resize(480, 200);
    memo.setPlainText(memotext::lineForDisplay(line));
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QScrollBar* across = memo.horizontalScrollBar();
    across->setValue(int(across->maximum() * scrolledTo));

    const QRect whole = memo.viewport()->rect();
    const QRect area = partOfTheArea ? QRect(whole.width() / 3, 0, whole.width() / 3, 40) : whole;
    const QImage shot = memo.viewport()->grab(area).toImage().scaled(area.size());

    // Every character wholly within the repainted part: a framed mark covers it exactly when it
    // stands for a raw byte.
    const QTextBlock block = memo.document()->firstBlock();
    const QString text = block.text();
    const int y = memo.cursorRect(QTextCursor(block)).center().y();
    const int first = memo.cursorForPosition({area.left(), y}).position() - block.position() - 1;
    const int last = memo.cursorForPosition({area.right(), y}).position() - block.position() + 1;
    QStringList wrong;
    int marks = 0;
    int others = 0;
    for (int i = std::max(0, first); i < std::min(int(text.size()), last + 1); ++i) {
        QTextCursor before(block);
        before.setPosition(block.position() + i);
        QTextCursor after(block);
        after.setPosition(block.position() + i + 1);
        const QRect left = memo.cursorRect(before);
        const int right = memo.cursorRect(after).left();
        // Inside the cell, clear of its left and right edge, where the next cell's frame may lie.
        const QRect inside =
            QRect(QPoint(left.left() + 1, left.top()), QPoint(right - 2, left.bottom()))
                .translated(-area.topLeft());
        if (inside.width() < 1 || !shot.rect().contains(inside))
            continue;
        int framePixels = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                framePixels += shot.pixelColor(x, y) == frameColour;
        const bool raw = memotext::isRawByte(text.at(i));
        (raw ? marks : others) += 1;
        if ((framePixels > 0) != raw)
            wrong << QStringLiteral("%1 at %2").arg(raw ? "no mark" : "a mark").arg(i);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    QVERIFY2(marks >= 2 && others >= 2,
             qPrintable(QStringLiteral("%1 marks, %2 other characters").arg(marks).arg(others)));
}

QTEST_MAIN(TestMemoEdit)
#include "tst_MemoEdit.moc"
