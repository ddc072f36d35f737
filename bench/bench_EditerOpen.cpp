// How long the editor takes to open and save a large word list, next to what Qt itself needs to
// show the same text in a bare text area: a Shift-JIS list of CR LF lines and a UTF-8 list of LF
// lines, whose encoding is found out from its bytes on the way.
#include "BenchSupport.h"
#include "editor/Editer.h"
#include "runtime/MemoText.h"
#include "runtime/SjisText.h"
#include "runtime/TextCodec.h"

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

QByteArray wordList(TextEncoding encoding, const QByteArray& lineEnd)
{
    const QByteArray japanese =
        *textcodec::fromUnicode(QStringLiteral("りんご、林檎の実（名詞）"), encoding);
    QByteArray bytes;
    bytes.reserve(qsizetype(lineCount) * lineBytes);
    for (int i = 0; i < lineCount; ++i) {
        QByteArray line = (i % 2 == 0) ? "apple number " + QByteArray::number(i) : japanese;
        line = line.leftJustified(lineBytes - 2, ' ');
        bytes += line + lineEnd;
    }
    return bytes;
}

void settle(QWidget* shown)
{
    QCoreApplication::processEvents();
    shown->repaint();
}

struct Figures
{
    double bare = 0;
    double open = 0;
    double save = 0;
};

// Opens and saves the list three times through the editor's own commands; the saved file must
// be the very bytes that were opened.
bool measure(TFormEdit& editor, QPlainTextEdit& bare, const QString& path, const QByteArray& bytes,
             TextEncoding encoding, const QByteArray& lineEnd, Figures& figures)
{
    if (!bench::writeFixture(path, bytes))
        return false;
    // The text as the editor shows it: the lines, each followed by a line end.
    QString text;
    for (const QByteArray& line : bytes.split(lineEnd.back()))
        if (!line.isEmpty())
            text += memotext::lineForDisplay(line.chopped(lineEnd.size() - 1), encoding) +
                    QLatin1Char('\n');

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
            return false;
        }

        clock.start();
        editor.OverWriteMenu->trigger();
        saveTimes.push_back(clock.nsecsElapsed() / 1e6);
        QFile written(path);
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != bytes) {
            std::fprintf(stderr, "save changed the file\n");
            return false;
        }
    }
    figures = {bench::median(bareTimes), bench::median(openTimes), bench::median(saveTimes)};
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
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

    const struct
    {
        const char* name;
        TextEncoding encoding;
        QByteArray lineEnd;
    } lists[] = {{"Shift-JIS, CR LF", TextEncoding::shiftJis, "\r\n"},
                 {"UTF-8, LF", TextEncoding::utf8, "\n"}};
    for (const auto& list : lists) {
        const QByteArray bytes = wordList(list.encoding, list.lineEnd);
        Figures figures;
        if (!measure(editor, bare, dir.filePath(QStringLiteral("large.txt")), bytes, list.encoding,
                     list.lineEnd, figures))
            return 1;
        std::printf("%s file: %d lines, %.1f MB\n", list.name, lineCount, bytes.size() / 1e6);
        std::printf("  bare QPlainTextEdit::setPlainText: %8.1f ms (median of 3)\n", figures.bare);
        std::printf("  editor Open:                       %8.1f ms (median of 3)\n", figures.open);
        std::printf("  ratio Open / setPlainText:         %8.2f (target 1.5 at most)\n",
                    figures.open / figures.bare);
        std::printf("  editor Overwrite save:             %8.1f ms (median of 3)\n", figures.save);
    }
    return 0;
}
