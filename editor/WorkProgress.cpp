#include "editor/WorkProgress.h"

#include "desktop/AppTitle.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

namespace {

constexpr int steps = 1000;
int delayMs = 500;

} // namespace

WorkProgress::WorkProgress(QWidget* parent, QString label, qint64 total)
    : parent(parent), label(std::move(label)), total(std::max<qint64>(1, total))
{
    clock.start();
}

void WorkProgress::setDelay(int milliseconds)
{
    delayMs = milliseconds;
}

WorkProgress::~WorkProgress()
{
    delete dialog;
}

bool WorkProgress::advance(qint64 done)
{
    if (wasCancelled)
        return false;
    if (!dialog && clock.elapsed() >= delayMs) {
        dialog = new QProgressDialog(label, QStringLiteral("中止"), 0, steps, parent);
        dialog->setObjectName(QStringLiteral("WorkProgress"));
        dialog->setWindowTitle(applicationTitle());
        // Nothing below it takes input while the work changes the text under it.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->show();
    }
    if (dialog) {
        // Modal, the dialog handles the events that came in, its 中止 among them.
        dialog->setValue(int(std::min<qint64>(steps, done * steps / total)));
        QCoreApplication::processEvents();
        wasCancelled = dialog->wasCanceled();
    } else {
        // No input yet: the window is drawn and kept alive, but nothing typed or clicked can
        // reach a text that is being filled.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return !wasCancelled;
}
