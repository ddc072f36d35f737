// The editor's print command against a real CUPS scheduler of the test's own, printing into a
// cups-pdf queue.
#include "desktop/CreateForm.h"
#include "desktop/JapaneseFonts.h"
#include "editor/Editer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    // The tools' messages are read back, so they must not be translated.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The home folder of the user the jobs are printed for.
QString ownerHome()
{
    const passwd* user = ::getpwuid(::getuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : "/");
}

// A scheduler private to this test: its configuration, spool and socket live in a temporary
// folder, so the system's own CUPS setup is neither used nor touched. cups-pdf puts each job in
// the folder PDF of its owner's home, which every test run by the same user would share (and one
// run's PDF be taken for another's); where it can, the scheduler runs in a mount namespace of its
// own whose home folder is a temporary one of this run.
class CupsServer
{
public:
    explicit CupsServer(const QString& root) : root(root) {}
    ~CupsServer() { stop(); }

    QString socket() const { return root + "/cups.sock"; }
    // Where cups-pdf puts the jobs.
    QString outputFolder() const { return (privateHome ? root + "/home" : ownerHome()) + "/PDF"; }

    // Starts the scheduler and waits until it answers; gives what went wrong, or nothing.
    QString start()
    {
        QDir(root).mkpath("spool/tmp");
        QDir(root).mkpath("log");
        // Filters run as the lp user and read the queue's PPD below the server root.
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
        write("cups-files.conf",
              {"ServerRoot " + root, "RequestRoot " + root + "/spool",
               "TempDir " + root + "/spool/tmp", "CacheDir " + root + "/cache",
               "StateDir " + root + "/state", "ErrorLog " + root + "/log/error",
               "AccessLog " + root + "/log/access", "PageLog " + root + "/log/page",
               "ServerBin /usr/lib/cups", "DataDir /usr/share/cups", "SystemGroup root"});
        // One job at a time per queue: while one waits, held, the queue still says it takes
        // jobs, and refuses the next only as it is handed over (root's too).
        write("cupsd.conf", {"Listen " + socket(), "Browsing No", "WebInterface No",
                             "DefaultAuthType None", "MaxJobsPerPrinter 1", "<Location />",
                             "  Order allow,deny", "  Allow all", "</Location>"});
        // Should this test die without cleaning up, the scheduler goes with it.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        const QStringList cupsd{
            "cupsd", "-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"};
        privateHome = ::getuid() == 0;
        if (privateHome) {
            QDir(root).mkpath("home");
            process.start("unshare",
                          QStringList{"--mount", "--propagation", "private", "--", "sh", "-c",
                                      "mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\"", "sh",
                                      root + "/home", ownerHome()} +
                              cupsd);
        } else {
            process.start(cupsd.first(), cupsd.mid(1));
        }
        if (!process.waitForStarted())
            return "cupsd: " + process.errorString();
        // However slow the machine, the scheduler answers in the end or ends.
        const QDeadlineTimer patience(std::chrono::minutes(2));
        while (!patience.hasExpired()) {
            if (lp("lpstat", {"-r"}).contains("scheduler is running"))
                return {};
            if (process.waitForFinished(50))
                return "cupsd ended: " + QString::fromLocal8Bit(process.readAll()) + errorLog();
        }
        return "cupsd does not answer: " + errorLog();
    }

    // Stops the scheduler by its process id.
    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        if (!process.waitForFinished(10000)) {
            ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
            process.waitForFinished(10000);
        }
    }

    QString lp(const QString& program, QStringList arguments, int* exitCode = nullptr) const
    {
        arguments.prepend(socket());
        arguments.prepend("-h");
        return run(program, arguments, exitCode);
    }

    QString errorLog() const
    {
        QFile log(root + "/log/error");
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private:
    void write(const QString& name, const QStringList& lines)
    {
        QFile file(root + "/" + name);
        if (file.open(QIODevice::WriteOnly))
            file.write((lines.join('\n') + '\n').toUtf8());
    }

    QString root;
    QProcess process;
    bool privateHome = false;
};

QStringList newFiles(const QString& folder, const QStringList& before)
{
    QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString& old : before)
        files.removeAll(old);
    return files;
}

struct DialogSeen
{
    QString className;
    QString text;
    QStringList printers;
    bool printToFileOffered = true;
};

// The answer to a box: its OK; anything else that comes up instead is closed.
void clickOkOrClose(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        box->button(QMessageBox::Ok)->click();
    else
        modal->close();
}

// Answers whatever modal window comes up next once it is there, recording what it showed.
void answerNextModal(DialogSeen& seen, const std::function<void(QWidget*)>& answer)
{
    QTimer::singleShot(0, [&seen, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            answerNextModal(seen, answer);
            return;
        }
        seen.className = modal->metaObject()->className();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.text = box->text();
        answer(modal);
    });
}

} // namespace

class TestEditerPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noPrinterFailsBeforeTheDialog();
    void printsWordListThroughCupsQueue();
    void refusedJobShowsFailureBox_data();
    void refusedJobShowsFailureBox();

private:
    // Starts the scheduler with one cups-pdf queue "PDF", the default; gives what went wrong.
    QString startWithPdfQueue();

    QTemporaryDir serverRoot{QDir::tempPath() + "/lexiwren-cups-XXXXXX"};
    std::unique_ptr<CupsServer> cups;
};

void TestEditerPrint::initTestCase()
{
    QVERIFY(serverRoot.isValid());
    mapJapaneseFontNames();
    // Every CUPS call of this process, Qt's printer support included, talks to our scheduler.
    qputenv("CUPS_SERVER", QFile::encodeName(serverRoot.path() + "/cups.sock"));
    cups = std::make_unique<CupsServer>(serverRoot.path());
}

void TestEditerPrint::init()
{
    createForm(FormEdit);
    FormEdit->show();
}

void TestEditerPrint::cleanup()
{
    cups->stop();
    delete FormEdit;
    FormEdit = nullptr;
}

void TestEditerPrint::noPrinterFailsBeforeTheDialog()
{
    FormEdit->Memo1->setPlainText("apple\nりんご\n");
    DialogSeen seen;
    answerNextModal(seen, clickOkOrClose);

    FormEdit->Print1->trigger();

    QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.text, QStringLiteral("デフォルト プリンタが存在しません."));
    QVERIFY(FormEdit->isVisible());
    QCOMPARE(FormEdit->Memo1->toPlainText(), QStringLiteral("apple\nりんご\n"));
}

QString TestEditerPrint::startWithPdfQueue()
{
    if (const QString problem = cups->start(); !problem.isEmpty())
        return problem;
    int exitCode = -1;
    const QString added =
        cups->lp("lpadmin",
                 {"-p", "PDF", "-E", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"},
                 &exitCode);
    if (exitCode != 0)
        return "lpadmin: " + added;
    const QString madeDefault = cups->lp("lpadmin", {"-d", "PDF"}, &exitCode);
    return exitCode == 0 ? QString() : "lpadmin -d: " + madeDefault;
}

void TestEditerPrint::printsWordListThroughCupsQueue()
{
    const QString problem = startWithPdfQueue();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // A word list in a large font, so that it needs more than one page.
    QString words;
    for (int i = 1; i <= 30; ++i)
        words += QStringLiteral("word%1\n単語%1\n").arg(i);
    FormEdit->Memo1->setPlainText(words);
    QFont font = FormEdit->Memo1->font();
    font.setPointSize(20);
    FormEdit->Memo1->setFont(font);
    FormEdit->setWindowTitle("words.txt");

    const QString output = cups->outputFolder();
    const bool outputExisted = QDir(output).exists();
    const QStringList before = QDir(output).entryList(QDir::Files);

    DialogSeen cancelled;
    answerNextModal(cancelled, [](QWidget* modal) {
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    FormEdit->Print1->trigger();
    QCOMPARE(cancelled.className, QStringLiteral("QPrintDialog"));
    QCOMPARE(cups->lp("lpstat", {"-W", "all", "-o"}), QString());

    DialogSeen seen;
    QStringList rangeChoicesShown;
    answerNextModal(seen, [&](QWidget* modal) {
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        // Beside Print and Cancel there is only the button that unfolds the options, where
        // copies and page ranges are chosen.
        for (QAbstractButton* button : buttons->buttons())
            if (button != buttons->button(QDialogButtonBox::Ok) &&
                button != buttons->button(QDialogButtonBox::Cancel))
                button->click();
        if (auto* printers = modal->findChild<QComboBox*>("printers"))
            for (int i = 0; i < printers->count(); ++i)
                seen.printers << printers->itemText(i);
        for (QAbstractButton* choice : modal->findChildren<QAbstractButton*>())
            if (choice->isVisibleTo(modal) &&
                QStringList{"printRange", "pagesRadioButton", "printSelection"}.contains(
                    choice->objectName()))
                rangeChoicesShown << choice->objectName();
        QTest::keyClick(modal->findChild<QSpinBox*>("copies"), Qt::Key_Up);
        buttons->button(QDialogButtonBox::Ok)->click();
    });

    FormEdit->Print1->trigger();

    // The job's PDF is collected and removed before anything is checked, so that a failing check
    // leaves nothing behind in the home folder.
    QTRY_VERIFY_WITH_TIMEOUT(cups->lp("lpstat", {"-W", "completed", "-o", "PDF"}).contains("PDF-"),
                             120000);
    QStringList produced;
    QTRY_VERIFY_WITH_TIMEOUT(!(produced = newFiles(output, before)).isEmpty(), 30000);
    QCOMPARE(produced.size(), 1);
    const QString pdf = output + "/" + produced.first();
    const QString info = run("pdfinfo", {pdf});
    QFile::remove(pdf);
    if (!outputExisted)
        QDir().rmdir(output);

    QCOMPARE(seen.className, QStringLiteral("QPrintDialog"));
    QCOMPARE(seen.printers, QStringList{"PDF"});
    QCOMPARE(rangeChoicesShown, QStringList());
    QCOMPARE(FormEdit->Memo1->toPlainText(), words);
    QCOMPARE(FormEdit->windowTitle(), QStringLiteral("words.txt"));

    // Pages of one copy by the layout rule: lines of the text's height plus 2 pixels, the next
    // page once a line would start below the printable height minus two line heights.
    QPrinter reference(QPrinter::HighResolution);
    reference.setPrinterName("PDF");
    QPageLayout layout = reference.pageLayout();
    layout.setMargins(layout.minimumMargins());
    const int height = layout.paintRectPixels(reference.resolution()).height();
    const int lineHeight = QFontMetrics(font, &reference).height() + 2;
    const int perPage = (height - 2 * lineHeight) / lineHeight + 1;
    const int pagesPerCopy = (60 + perPage - 1) / perPage;
    QVERIFY(pagesPerCopy >= 2);
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(2 * pagesPerCopy))),
        qPrintable(info));
}

void TestEditerPrint::refusedJobShowsFailureBox_data()
{
    QTest::addColumn<QStringList>("queueCommand");
    QTest::addRow("queue rejecting jobs") << QStringList{"cupsreject", "PDF"};
    QTest::addRow("queue stopped") << QStringList{"cupsdisable", "PDF"};
    QTest::addRow("job refused on submission")
        << QStringList{"lp", "-d", "PDF", "-H", "hold", "<held job>"};
}

void TestEditerPrint::refusedJobShowsFailureBox()
{
    QFETCH(QStringList, queueCommand);
    const QString problem = startWithPdfQueue();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QString heldJob = serverRoot.filePath("held.txt");
    QFile held(heldJob);
    QVERIFY(held.open(QIODevice::WriteOnly) && held.write("held\n") == 5);
    held.close();
    queueCommand.replaceInStrings("<held job>", heldJob);
    int exitCode = -1;
    const QString changed = cups->lp(queueCommand.first(), queueCommand.mid(1), &exitCode);
    QVERIFY2(exitCode == 0, qPrintable(changed));
    const QString output = cups->outputFolder();
    const QStringList before = QDir(output).entryList(QDir::Files);
    const QString jobsBefore = cups->lp("lpstat", {"-W", "all", "-o"});
    FormEdit->Memo1->setPlainText("apple\nりんご\n");
    FormEdit->setWindowTitle("words.txt");

    DialogSeen dialog;
    DialogSeen failure;
    answerNextModal(dialog, [&failure](QWidget* modal) {
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        answerNextModal(failure, clickOkOrClose);
    });

    FormEdit->Print1->trigger();

    QCOMPARE(dialog.className, QStringLiteral("QPrintDialog"));
    QCOMPARE(failure.className, QStringLiteral("QMessageBox"));
    QCOMPARE(failure.text, QStringLiteral("プリンタに出力できません."));
    // Nothing waits in the queue to come out later, and nothing came out.
    QCOMPARE(cups->lp("lpstat", {"-W", "all", "-o"}), jobsBefore);
    QCOMPARE(newFiles(output, before), QStringList());
    QVERIFY(FormEdit->isVisible());
    QCOMPARE(FormEdit->Memo1->toPlainText(), QStringLiteral("apple\nりんご\n"));
    QCOMPARE(FormEdit->windowTitle(), QStringLiteral("words.txt"));
}

QTEST_MAIN(TestEditerPrint)
#include "tst_EditerPrint.moc"
