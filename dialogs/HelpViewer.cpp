/*
 * Keeps one help window for the whole program, made on the first request and reused after.
 * showContext loads a readable help file into it, at an anchor named after the context number, or
 * shows a not-found notice instead. quit closes the window, viewerWindow returns it, and the help
 * file path is only stored here for callers to read back.
 */
#include "dialogs/HelpViewer.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace help {
namespace {

// A guarded pointer: it turns null once the browser is destroyed, so the next request makes a new
// one.
QPointer<QTextBrowser> viewer;
QString helpFile;

QTextBrowser* ensureViewer(QWidget* owner)
{
    if (!viewer) {
        // Owned by the window that asked for help, so it never outlives the program's windows.
        viewer = new QTextBrowser(owner);
        viewer->setWindowFlag(Qt::Window);
        viewer->setObjectName(QStringLiteral("HelpViewer"));
        viewer->setOpenExternalLinks(false);
        viewer->resize(640, 560);
    }
    return viewer;
}

} // namespace

void setApplicationHelpFile(const QString& path)
{
    helpFile = path;
}

const QString& applicationHelpFile()
{
    return helpFile;
}

void showContext(QWidget* owner, const QString& helpFile, int context)
{
    QTextBrowser* browser = ensureViewer(owner);
    const QFileInfo file(helpFile);
    if (file.isFile() && file.isReadable()) {
        QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
        // Context 3 opens the anchor #context3; context 0 keeps the top of the document.
        if (context != 0)
            url.setFragment(QStringLiteral("context%1").arg(context));
        browser->setSource(url);
        browser->setWindowTitle(browser->documentTitle().isEmpty() ? file.fileName()
                                                                   : browser->documentTitle());
    } else {
        browser->setPlainText(QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(helpFile));
        browser->setWindowTitle(QStringLiteral("ヘルプ"));
    }
    browser->show();
    browser->raise();
    browser->activateWindow();
}

void quit()
{
    if (viewer)
        viewer->close();
}

QWidget* viewerWindow()
{
    return viewer;
}

} // namespace help
