// Driving the main window as a user does: modal dialogs answered in the order they come, and
// text typed into a box, through an input method's commit where QTest cannot type it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <functional>

// Answers modal dialogs in the order they are shown. Each one is handed to the next queued
// action once its own event loop runs; one that nobody expected is recorded and rejected, so a
// wrong path shows up as a failed comparison of `seen` instead of a hang.
class ModalAnswerer : public QObject
{
public:
    using Action = std::function<void(QWidget*)>;

    ModalAnswerer() { qApp->installEventFilter(this); }
    ~ModalAnswerer() override { qApp->removeEventFilter(this); }

    void then(Action action) { actions.push_back(std::move(action)); }
    // For an action handed a dialog it did not expect: close it, so the test goes on to fail.
    static void reject(QWidget* dialog)
    {
        if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
    }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->isModal()) {
            QPointer<QWidget> dialog(widget);
            QTimer::singleShot(0, this, [this, dialog] {
                if (dialog)
                    answer(dialog);
            });
        }
        return false;
    }

private:
    void answer(QWidget* dialog)
    {
        seen << QString::fromLatin1(dialog->metaObject()->className());
        if (actions.empty())
            return reject(dialog);
        Action action = std::move(actions.front());
        actions.pop_front();
        action(dialog);
    }

    std::deque<Action> actions;
};

inline void typeInto(QWidget* edit, const QString& text)
{
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(edit, text);
    } else {
        // What an input method sends when the user commits a conversion.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }
}
