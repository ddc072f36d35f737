// How long a repaint of the editor's text area takes when it shows one line full of framed marks:
// a file of CR LF lines into which another program wrote thousands of lines ended by line feeds
// alone. A bare text area showing the same text gives what Qt itself needs.
#include "BenchSupport.h"
#include "editor/Editer.h"
#include "editor/MemoFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int lineCount = 10000;

QByteArray linuxWordList()
{
    // The first line end decides the file's: CR LF, so every later line feed stays a mark.
    QByteArray bytes = "\r\n";
    for (int i = 0; i < lineCount; ++i)
        bytes += (i % 2 == 0 ? "apple " + QByteArray::number(i)
                             : QByteArray("\x82\xE8\x82\xF1\x82\xB2")) +
                 '\n';
    return bytes;
}

// The median time of repainting the rectangle of the text area's visible part; a null rectangle
// repaints all of it.
double repaintTime(QPlainTextEdit& memo, QRect rect = {})
{
    if (rect.isNull())
        rect = memo.viewport()->rect();
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer clock;
        clock.start();
        memo.viewport()->repaint(rect);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return bench::median(times);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linux.txt"));
    const QByteArray bytes = linuxWordList();
    if (!bench::writeFixture(path, bytes))
        return 1;

    TFormEdit editor;
    editor.show();
    QPlainTextEdit& memo = *editor.Memo1;
    TextFormat format;
    memofile::readLines(memo, path, format);
    if (memo.document()->blockCount() != 3) {
        std::fprintf(stderr, "the file gave %d lines\n", memo.document()->blockCount());
        return 1;
    }
    // The same text in a bare text area, which draws the marks' characters but no frames.
    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.setFont(memo.font());
    bare.resize(memo.size());
    bare.setPlainText(memo.toPlainText());
    bare.show();
    QCoreApplication::processEvents();

    std::printf("file: %d lines ended by LF only inside a CR LF file, %.1f KB, shown as one line\n",
                lineCount, bytes.size() / 1e3);
    const struct
    {
        const char* where;
        int permille;
    } places[] = {{"start", 0}, {"middle", 500}, {"end", 1000}};
    for (const auto& place : places) {
        for (QPlainTextEdit* shown : {&memo, &bare}) {
            QScrollBar* across = shown->horizontalScrollBar();
            across->setValue(int(qint64(across->maximum()) * place.permille / 1000));
        }
        QCoreApplication::processEvents();
        std::printf("full repaint at the line's %-6s  editor %8.2f ms, bare QPlainTextEdit %8.2f "
                    "ms (medians of 9)\n",
                    place.where, repaintTime(memo), repaintTime(bare));
    }
    // What a blink of the caret repaints, with the caret in the middle of the line.
    for (QPlainTextEdit* shown : {&memo, &bare}) {
        QTextCursor middle(shown->document());
        const QTextBlock line = shown->document()->findBlockByNumber(1);
        middle.setPosition(line.position() + line.length() / 2);
        shown->setTextCursor(middle);
        shown->ensureCursorVisible();
    }
    QCoreApplication::processEvents();
    std::printf("caret repaint in the line's middle editor %8.2f ms, bare QPlainTextEdit %8.2f ms "
                "(medians of 9)\n",
                repaintTime(memo, memo.cursorRect().adjusted(-2, 0, 2, 0)),
                repaintTime(bare, bare.cursorRect().adjusted(-2, 0, 2, 0)));
    return 0;
}
