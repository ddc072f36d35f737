// Qt's event dispatch is not exception-safe, so every handler is entered through a guard that
// catches its failure before it can unwind into Qt and hands it to the failure box.
#pragma once

#include "dialogs/FailureBox.h"
#include "text/IoFailure.h"

#include <QObject>
#include <new>

template <class Body> void runGuarded(Body&& body) noexcept
{
    try {
        body();
    } catch (const Failure& failure) {
        showFailureBox(failure.text());
    } catch (const std::bad_alloc&) {
        showFailureBox(QStringLiteral("メモリが不足しています"));
    } catch (const std::exception& other) {
        showFailureBox(QString::fromLocal8Bit(other.what()));
    }
}

// A slot that runs window->handler(sender) inside the guard.
template <class Window, class Sender>
auto guarded(Window* window, void (Window::*handler)(QObject*), Sender* sender)
{
    return [window, handler, sender] { runGuarded([&] { (window->*handler)(sender); }); };
}
