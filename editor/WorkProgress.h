// Long work in the editor: after half a second a progress dialog with 中止 comes up, and the
// window goes on answering while the work goes on.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

class WorkProgress
{
public:
    // The label names what is being done; total is the amount of work in any unit.
    WorkProgress(QWidget* parent, QString label, qint64 total);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // Tells how much is done; false once the user has chosen 中止. Between calls the work should
    // take no more than a small part of a second: events are handled only here.
    bool advance(qint64 done);
    bool cancelled() const { return wasCancelled; }
    // How long work goes on before the dialog comes up: half a second, unless a test wants it
    // at the first step.
    static void setDelay(int milliseconds);

private:
    QWidget* parent;
    QString label;
    qint64 total;
    QElapsedTimer clock;
    QPointer<QProgressDialog> dialog;
    bool wasCancelled = false;
};
