// How soon an English prompt is heard: from the prompt's first paint in the main window to the
// first sample that is not silence on a PulseAudio null sink. Runs an English-to-Japanese drill
// of 21 words through the real window and the real speech engine, against a PulseAudio server of
// its own whose sink's monitor is recorded by parec; prints the median and the worst of the 20
// prompts after the first, and the first apart (it loads the engine).
// With --by-ear the drill is the drill by ear (聞き取り), whose question shows no word: the time
// is counted from the first paint of the question's counter, the one thing that changes on
// screen from one question to the next, and each answer is the English word.
// Usage: bench_SpeechLatency [--by-ear]   (needs pulseaudio, parec and the flite voice installed)
#include "BenchSupport.h"
#include "app/Mein.h"
#include "app/MnemonicLabel.h"
#include "app/PictureButton.h"
#include "app/StartUp.h"
#include "text/SjisText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

constexpr int rate = 44100;
// About -50 dB: the null sink's silence is exactly 0, flite's quietest onset is well above.
constexpr int threshold = 100;

// Reads the sink's monitor and notes when sound is heard. A sample's time is reckoned back from
// the moment its block arrived, by its place in the block.
class Listener
{
public:
    explicit Listener(const QString& server)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            std::abort();
        const QByteArray serverArg = "--server=" + server.toLocal8Bit();
        recorder = fork();
        if (recorder == 0) {
            dup2(pipeEnds[1], 1);
            close(pipeEnds[0]);
            execlp("parec", "parec", serverArg.constData(), "-d", "speakers.monitor", "--raw",
                   "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=5",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        input = pipeEnds[0];
        reader = std::thread([this] { run(); });
    }

    ~Listener()
    {
        kill(recorder, SIGTERM);
        waitpid(recorder, nullptr, 0);
        reader.join();
        close(input);
    }

    bool running() const { return bytesRead > 0; }
    void arm()
    {
        firstLoud = 0;
        armed = true;
    }
    double heardAt() const { return firstLoud; }
    double lastLoud() const { return latestLoud; }

private:
    void run()
    {
        int16_t block[256];
        for (;;) {
            const ssize_t got = read(input, block, sizeof block);
            if (got <= 0)
                return;
            const double arrived = nowMs();
            bytesRead += got;
            const int samples = int(got / 2);
            for (int i = 0; i < samples; ++i) {
                if (std::abs(int(block[i])) <= threshold)
                    continue;
                const double at = arrived - (samples - i) * 1000.0 / rate;
                latestLoud = arrived;
                if (armed && firstLoud == 0) {
                    firstLoud = at;
                    armed = false;
                }
            }
        }
    }

    pid_t recorder = -1;
    int input = -1;
    std::thread reader;
    std::atomic<long> bytesRead{0};
    std::atomic<bool> armed{false};
    std::atomic<double> firstLoud{0};
    std::atomic<double> latestLoud{0};
};

// Notes the first paint of the prompt label once it is awaited.
class PaintWatch : public QObject
{
public:
    double paintedAt = 0;
    bool awaiting = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (awaiting && event->type() == QEvent::Paint) {
            paintedAt = nowMs();
            awaiting = false;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool waitFor(const std::function<bool()>& done, int ms)
{
    const double end = nowMs() + ms;
    while (!done()) {
        if (nowMs() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

void typeAndEnter(const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(FormStart->WordEdit, &commit);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(FormStart->WordEdit, &enter);
}

} // namespace

int main(int argc, char** argv)
{
    const bool byEar = argc > 1 && QByteArray(argv[1]) == "--by-ear";
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("native"));
    const QString server = QStringLiteral("unix:") + socket;
    // Everything that plays or records here talks to this run's own server.
    qputenv("PULSE_SERVER", server.toLocal8Bit());
    qputenv("CANBERRA_DRIVER", "null");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QFile script(dir.filePath(QStringLiteral("server.pa")));
    if (!script.open(QIODevice::WriteOnly))
        return 1;
    script.write("load-module module-null-sink sink_name=speakers\n"
                 "set-default-sink speakers\n"
                 "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                 socket.toLocal8Bit() + "\n");
    script.close();
    QProcess pulse;
    // The server keeps its state in this run's folder, not in the user's.
    QProcessEnvironment serverEnvironment = QProcessEnvironment::systemEnvironment();
    serverEnvironment.insert(QStringLiteral("HOME"), dir.path());
    serverEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    serverEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                             dir.filePath(QStringLiteral("config")));
    pulse.setProcessEnvironment(serverEnvironment);
    pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pulse.start(QStringLiteral("pulseaudio"), {"-n", "-F", script.fileName(), "--daemonize=no",
                                               "--exit-idle-time=-1", "--use-pid-file=no"});
    if (!pulse.waitForStarted())
        return std::fprintf(stderr, "pulseaudio did not start\n"), 1;
    for (int i = 0; i < 200 && !QFile::exists(socket); ++i)
        QThread::msleep(50);

    QApplication application(argc, argv);
    prepareApplication(application);
    int result = 0;
    {
        Listener listener(server);
        if (!waitFor([&] { return listener.running(); }, 10000)) {
            std::fprintf(stderr, "parec records nothing\n");
            result = 1;
        }

        const char* const words[] = {"apple",  "banana", "cherry", "grape", "lemon",    "mango",
                                     "melon",  "orange", "peach",  "pear",  "plum",     "table",
                                     "chair",  "window", "garden", "river", "mountain", "pencil",
                                     "letter", "school", "morning"};
        QByteArray list;
        for (const char* word : words)
            list += QByteArray(word) + "\r\n" + sjis::fromUtf8Literal("あ") + "\r\n";
        const QString path = dir.filePath(QStringLiteral("words.txt"));
        bench::writeFixture(path, list);

        createWindows();
        FormStart->show();
        PaintWatch watch;
        QLabel* const question = byEar ? static_cast<QLabel*>(FormStart->LabelCount)
                                       : static_cast<QLabel*>(FormStart->LabelJapa);
        question->installEventFilter(&watch);
        waitFor([] { return FormStart->isVisible(); }, 5000);

        QTimer answerDialog;
        QObject::connect(&answerDialog, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                answerDialog.stop();
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        answerDialog.start(10);

        std::vector<double> latencies;
        int unheard = 0;
        double first = -1;
        const int prompts = int(std::size(words));
        for (int prompt = 1; prompt <= prompts && result == 0; ++prompt) {
            // By ear the word to type is learnt as a learner without ears would: a miss shows it,
            // and says it again.
            QString answer = QStringLiteral("あ");
            if (byEar && prompt > 1) {
                const double before = listener.lastLoud();
                typeAndEnter(QStringLiteral("?"));
                answer = FormStart->LabelMes->text()
                             .remove(QStringLiteral("( "))
                             .remove(QStringLiteral(" )"));
                waitFor([&] { return listener.lastLoud() > before; }, 3000);
            }
            // The word before has ended: its sound must not count for this one.
            waitFor([&] { return nowMs() - listener.lastLoud() > 400; }, 10000);
            listener.arm();
            watch.awaiting = true;
            if (prompt == 1) {
                if (byEar)
                    FormStart->bt_Kikitori->click();
                else
                    FormStart->bt_Eiwa->click();
            } else {
                typeAndEnter(answer);
            }
            if (!waitFor([&] { return !watch.awaiting && listener.heardAt() > 0; }, 3000)) {
                if (watch.awaiting) {
                    std::fprintf(stderr, "prompt %d was never painted\n", prompt);
                    result = 1;
                    break;
                }
                std::printf("  %-9s not heard within 3 s\n", words[prompt - 1]);
                ++unheard;
                continue;
            }
            const double latency = listener.heardAt() - watch.paintedAt;
            std::printf("  %-9s %.1f ms\n", words[prompt - 1], latency);
            if (prompt == 1)
                first = latency;
            else
                latencies.push_back(latency);
        }
        if (result == 0 && !latencies.empty()) {
            std::printf("%s first paint to its first sound, %zu prompts:\n",
                        byEar ? "Question's (by ear)" : "English prompt's", latencies.size());
            std::printf("  median %.1f ms, worst %.1f ms\n", bench::median(latencies),
                        *std::max_element(latencies.begin(), latencies.end()));
            std::printf("  first prompt (loads the engine): %.1f ms\n", first);
            std::printf("  prompts not heard: %d\n", unheard);
        }
        destroyWindows();
    }
    pulse.kill();
    pulse.waitForFinished();
    return result;
}
