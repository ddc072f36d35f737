// Helpers for driving the editor window and its modal dialogs in tests.
#pragma once

#include "editor/Editer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace editortest {

// Calls answer with the next modal dialog of type Dialog to come up, as a user would answer it:
// once it is the active window, so that its focus widget takes what is typed. Gives up after a
// while so that a missing dialog fails the test instead of hanging it.
// Returns the watch, which a test may stop when the dialog must not come at all.
template <class Dialog>
QPointer<QTimer> answerModal(std::function<void(Dialog*)> answer, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && dialog->isActiveWindow()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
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

// Types a path into a file dialog's name box and presses Enter. The box must have the focus:
// only then does typing replace a file selected in the list.
inline void typeFileName(QFileDialog* dialog, const QString& path)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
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

// Text as an input method commits it; QTest::keyClicks takes Latin-1 only.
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
