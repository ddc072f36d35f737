// Helpers for driving the editor window and its modal dialogs in tests.
#pragma once

#include "editor/Editer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <functional>

namespace editortest {

// Calls answer with the next modal dialog of type Dialog to come up, as a user would answer it:
// once it is the active window, so that its focus widget takes what is typed. An answer must
// close its dialog: one it leaves open fails the test and is closed, so that the test goes on to
// its checks instead of hanging in the dialog. Gives up after a while so that a missing dialog
// fails the test instead of hanging it. Returns the watch, which a test may stop when the dialog
// must not come at all.
// The watches still waiting for their dialog. One left from a test whose dialog never came would
// answer a dialog of a later test, or run after the window it answers is gone.
inline QList<QPointer<QTimer>>& liveWatches()
{
    static QList<QPointer<QTimer>> watches;
    return watches;
}

// Stops every watch still waiting: called from cleanup(), so one failure stays one failure.
inline void stopLiveWatches()
{
    for (const QPointer<QTimer>& watch : std::exchange(liveWatches(), {})) {
        if (watch) {
            watch->stop();
            watch->deleteLater();
        }
    }
}

template <class Dialog>
QPointer<QTimer> answerModal(std::function<void(Dialog*)> answer, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    liveWatches().removeAll(nullptr);
    liveWatches().append(timer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && dialog->isActiveWindow()) {
            timer->stop();
            timer->deleteLater();
            QPointer<Dialog> answered(dialog);
            answer(dialog);
            if (answered && answered->isVisible() &&
                QApplication::activeModalWidget() == answered) {
                QTest::qFail(qPrintable(QStringLiteral("the answer left %1 open")
                                            .arg(answered->metaObject()->className())),
                             __FILE__, __LINE__);
                answered->reject();
            }
        } else if (clock->hasExpired(timeoutMs)) {
            timer->stop();
            timer->deleteLater();
            qWarning("no %s came up", Dialog::staticMetaObject.className());
        }
    });
    timer->start(10);
    return timer;
}

inline void stopAnswering(const QPointer<QTimer>& watch)
{
    if (watch) {
        watch->stop();
        watch->deleteLater();
    }
}

// Text as the user enters it: typed key by key when a keyboard has the keys, committed by an
// input method otherwise (QTest::keyClicks takes Latin-1 only).
inline void typeText(QWidget* widget, const QString& text)
{
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(widget, text);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Types a file's name into a file dialog's name box and presses Enter. The dialog is first
// taken to the nearest folder of the path that exists, and the rest is typed: a whole path typed
// key by key races the dialog's background listing, and its suggestion list, which rewrite the
// name box when they catch up. The box must have the focus, which it can hold only once the
// dialog is the active window: only then does typing replace a file selected in the list. An
// answer that cannot be given leaves the dialog open, which answerModal turns into a failure.
inline void typeFileName(QFileDialog* dialog, const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir())
        folder = QFileInfo(folder).absolutePath();
    dialog->setDirectory(folder);
    const QString typed = QDir(folder).relativeFilePath(QFileInfo(path).absoluteFilePath());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!QTest::qWaitForWindowActive(dialog))
        return;
    name->setFocus();
    name->selectAll();
    typeText(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
}

// The close box and Alt+F4: the window system asks the window to close, as Qt's platform layer
// delivers it (QWidget::close() is the program's own close and does not come this way).
inline void closeFromWindowSystem(QWidget* window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::sendEvent(window->windowHandle(), &close);
}

inline void cancelDialog(QDialog* dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

// A question or failure box as the user saw it.
struct SeenBox
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

inline SeenBox describe(QMessageBox* box)
{
    SeenBox seen{true, box->windowTitle(), box->text(), box->icon(), {}};
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* button : buttons)
        seen.buttons << button->text();
    return seen;
}

// Records the next message box and clicks the button with the given text.
inline QPointer<QTimer> answerBox(SeenBox& seen, const QString& buttonText)
{
    return answerModal<QMessageBox>([&seen, buttonText](QMessageBox* box) {
        seen = describe(box);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        box->reject();
    });
}

// Text as an input method commits it.
inline void commitText(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs an Open of the given path through the real open dialog.
inline void openFile(TFormEdit* editor, const QString& path)
{
    answerModal<QFileDialog>([path](QFileDialog* dialog) { typeFileName(dialog, path); });
    editor->OpenMenu->trigger();
}

// Types text after the last character, as a user who clicked at the end would.
inline void typeAtEnd(TFormEdit* editor, const QString& text)
{
    QTextCursor end = editor->Memo1->textCursor();
    end.movePosition(QTextCursor::End);
    editor->Memo1->setTextCursor(end);
    QTest::keyClicks(editor->Memo1, text);
}

inline bool isModified(const TFormEdit* editor)
{
    return editor->Memo1->document()->isModified();
}

} // namespace editortest
