// How long an Anki deck of 10,000 notes takes from the moment its file is chosen in the open
// dialog to its first question on screen, and the memory the drill needs for it, for a deck in
// the current format (zstd-compressed collection of schema 18) and one in the legacy format
// (plain collection of schema 11), both made here with the libraries Anki makes them with.
// Goals: at most 1 s, and at most three times the unpacked collection's size in memory.
// Each deck is drilled in a process of its own, so the peak memory is that of the drill alone.
#include "AnkiDeckMaker.h"
#include "app/Mein.h"
#include "app/PictureButton.h"
#include "wordlists/ListReaders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr int notes = 10000;

deckmaker::Deck bigDeck(bool current)
{
    deckmaker::Deck deck;
    deck.current = current;
    deckmaker::NoteType type;
    type.fields = {QStringLiteral("Word"), QStringLiteral("Meaning"), QStringLiteral("Example"),
                   QStringLiteral("Audio")};
    type.question = QStringLiteral("<div class=word>{{Word}}</div>");
    type.answer = QStringLiteral("{{FrontSide}}<hr id=answer>{{Meaning}}<br>{{Example}}{{Audio}}");
    deck.types = {type};
    for (int i = 0; i < notes; ++i)
        deck.notes.append(
            {1,
             {QStringLiteral("<b>word%1</b>").arg(i), QStringLiteral("単語&nbsp;%1").arg(i),
              QStringLiteral("<i>This is the example sentence of word %1.</i>").arg(i),
              QStringLiteral("[sound:word%1.mp3]").arg(i)}});
    return deck;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// In the child: opens the deck through the 英→和 button and prints the seconds from the choice
// to the first question and the peak memory before and after.
int drill(const QString& path)
{
    TFormStart form;
    form.show();
    const long before = peakKilobytes();
    QElapsedTimer clock;
    double seconds = -1;
    // The open dialog is answered with the deck; the list is longer than a drill, so a notice
    // shows once the first question stands.
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectFile(path);
            clock.start();
            // Through the base, where accepting is public: the file dialog's own check runs.
            static_cast<QDialog*>(dialog)->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seconds = clock.nsecsElapsed() / 1e9;
            box->accept();
            return;
        }
        QTimer::singleShot(1, answer);
    };
    QTimer::singleShot(0, answer);
    form.bt_Eiwa->click();
    const long after = peakKilobytes();
    // The reader's own share: the same deck read again, its plug-in already loaded.
    QElapsedTimer reading;
    reading.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const wordlists::WordList list = wordlists::readWordList({path, file.readAll()});
    std::printf("%.3f %ld %ld %.3f %zu\n", seconds, before, after, reading.nsecsElapsed() / 1e9,
                list.pairs.size());
    return seconds < 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--drill") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return drill(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Anki deck of %d notes, from the file chosen to the first question:\n", notes);
    for (const bool current : {true, false}) {
        const deckmaker::Deck deck = bigDeck(current);
        const QString path =
            dir.filePath(current ? QStringLiteral("current.apkg") : QStringLiteral("legacy.apkg"));
        deckmaker::writePackage(deck, path);
        const double collectionMiB = deckmaker::collection(deck).size() / 1048576.0;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--drill"), path});
        child.waitForFinished(120000);
        double seconds = 0;
        long before = 0;
        long after = 0;
        double reading = 0;
        std::size_t pairs = 0;
        const QByteArray output = child.readAllStandardOutput();
        if (std::sscanf(output.constData(), "%lf %ld %ld %lf %zu", &seconds, &before, &after,
                        &reading, &pairs) != 5) {
            std::printf("  %s: the drill did not start (%s)\n", current ? "current" : "legacy",
                        (output + child.readAllStandardError()).right(400).constData());
            return 1;
        }
        const double grownMiB = (after - before) / 1024.0;
        std::printf("  %-7s (%4.0f KiB file, %3.1f MiB collection, %zu pairs): %5.0f ms, of which "
                    "%4.0f ms reading the deck; peak memory grew by %4.1f MiB (%.1f x the "
                    "collection; goals 1000 ms, 3 x)\n",
                    current ? "current" : "legacy", QFileInfo(path).size() / 1024.0, collectionMiB,
                    pairs, seconds * 1000, reading * 1000, grownMiB, grownMiB / collectionMiB);
    }
    return 0;
}
