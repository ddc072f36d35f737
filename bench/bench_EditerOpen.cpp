// How long the editor takes to open and save a large word list, next to what Qt itself needs to
// show the same text in a bare text area.
#include "BenchSupport.h"
#include "editor/Editer.h"
#include "runtime/MemoText.h"
#include "runtime/SjisText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int lineCount = 400000;
constexpr int lineBytes = 50; // with its line end: 400,000 lines make 20 MB

QByteArray wordList()
{
    const QByteArray japanese = *sjis::fromUnicode(QStringLiteral("りんご、林檎の実（名詞）"));
    QByteArray bytes;
    bytes.reserve(qsizetype(lineCount) * lineBytes);
    for (int i = 0; i < lineCount; ++i) {
        QByteArray line = (i % 2 == 0) ? "apple number " + QByteArray::number(i) : japanese;
        line = line.leftJustified(lineBytes - 2, ' ');
        bytes += line + "\r\n";
    }
    return bytes;
}

void settle(QWidget* shown)
{
    QCoreApplication::processEvents();
    shown->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    const QByteArray bytes = wordList();
    if (!bench::writeFixture(path, bytes))
        return 1;
    // The text as the editor shows it: the lines, each followed by a line end.
    QString text;
    for (const QByteArray& line : bytes.split('\r'))
        if (!line.isEmpty())
            text += memotext::lineForDisplay(line.startsWith('\n') ? line.mid(1) : line) +
                    QLatin1Char('\n');

    TFormEdit editor;
    editor.show();
    editor.OpenDialog1->setDirectory(dir.path());
    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare.setFont(editor.Memo1->font());
    bare.resize(editor.Memo1->size());
    bare.show();
    settle(&editor);

    std::vector<double> openTimes, bareTimes, saveTimes;
    for (int run = 0; run < 3; ++run) {
        bare.clear();
        settle(&bare);
        QElapsedTimer clock;
        clock.start();
        bare.setPlainText(text);
        settle(&bare);
        bareTimes.push_back(clock.nsecsElapsed() / 1e6);

        editor.Memo1->clear();
        settle(&editor);
        QObject::connect(
            editor.OpenDialog1, &QDialog::accepted, &editor, [&] { clock.start(); },
            Qt::SingleShotConnection);
        QTimer::singleShot(0, editor.OpenDialog1, [&] {
            editor.OpenDialog1->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(path);
            QMetaObject::invokeMethod(editor.OpenDialog1, "accept");
        });
        editor.OpenMenu->trigger();
        settle(&editor);
        openTimes.push_back(clock.nsecsElapsed() / 1e6);
        if (editor.Memo1->document()->blockCount() != lineCount + 1) {
            std::fprintf(stderr, "open gave %d lines\n", editor.Memo1->document()->blockCount());
            return 1;
        }

        clock.start();
        editor.OverWriteMenu->trigger();
        saveTimes.push_back(clock.nsecsElapsed() / 1e6);
        QFile written(path);
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes) {
            std::fprintf(stderr, "save changed the file\n");
            return 1;
        }
    }

    const double open = bench::median(openTimes);
    const double shown = bench::median(bareTimes);
    std::printf("file: %d lines, %.1f MB\n", lineCount, bytes.size() / 1e6);
    std::printf("bare QPlainTextEdit::setPlainText: %8.1f ms (median of 3)\n", shown);
    std::printf("editor Open:                       %8.1f ms (median of 3)\n", open);
    std::printf("ratio Open / setPlainText:         %8.2f (target 1.5 at most)\n", open / shown);
    std::printf("editor Overwrite save:             %8.1f ms (median of 3)\n",
                bench::median(saveTimes));
    return 0;
}
