// Helpers for driving the editor window and its modal dialogs in tests.
#pragma once

#include "editor/Editer.h"

#include <QApplication>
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
#include <algorithm>
#include <functional>

namespace editortest {

// Calls answer with the next modal dialog of type Dialog to come up, as a user would answer it.
// An answer must close its dialog: one it leaves open fails the test and is closed, so that the
// test goes on to its checks instead of hanging in the dialog. Gives up after a while so that a
// missing dialog fails the test instead of hanging it. Returns the watch, which a test may stop
// when the dialog must not come at all.
template <class Dialog>
QPointer<QTimer> answerModal(std::function<void(Dialog*)> answer, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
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

// Chooses a path in a file dialog as a user does: the dialog goes to the file's folder and the
// name is typed into its name box, then Enter. A whole path typed key by key races the dialog's
// folder listing and suggestion list, which rewrite the name box when they catch up. A folder on
// the path that does not exist (a save into a missing folder) is typed as part of the name, from
// the nearest one that does. The box must have the focus: only then does typing replace a file
// selected in the list.
inline void typeFileName(QFileDialog* dialog, const QString& path)
{
    const QFileInfo file(path);
    QDir folder = file.absoluteDir();
    QString name = file.fileName();
    while (!folder.exists() && !folder.isRoot()) {
        name = folder.dirName() + QLatin1Char('/') + name;
        folder.setPath(QFileInfo(folder.absolutePath()).absolutePath());
    }
    dialog->setDirectory(folder.absolutePath());
    // Keys sent before the dialog is the active window can go astray; an answer that cannot be
    // given leaves the dialog open, which answerModal turns into a failure.
    if (!QTest::qWaitForWindowActive(dialog))
        return;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setFocus();
    edit->selectAll();
    typeText(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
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

inline bool isModified(const TFormEdit* editor)
{
    return editor->Memo1->document()->isModified();
}

} // namespace editortest
