/*
 * Keeps the application's hint in step with the pointer. An event filter on the application object
 * sees mouse moves and enters for any of its objects, looks up the widget under the pointer and
 * takes its hint, and clears the hint when the pointer leaves a window. hintChanged is emitted
 * only when the text differs.
 */
#include "desktop/ApplicationHint.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

QString hintOfControl(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QString text = w->property("hint").toString();
        if (text.isEmpty())
            continue;
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        // A hint with no "|" is returned whole; "Save|Saves the list" gives "Saves the list".
        return bar < 0 ? text : text.mid(bar + 1);
    }
    return {};
}

ApplicationHint& ApplicationHint::instance()
{
    static ApplicationHint* hint = new ApplicationHint(qApp);
    return *hint;
}

ApplicationHint::ApplicationHint(QObject* application) : QObject(application)
{
    application->installEventFilter(this);
}

bool ApplicationHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        updateFor(static_cast<QMouseEvent*>(event)->globalPosition());
        break;
    case QEvent::Enter:
        updateFor(static_cast<QEnterEvent*>(event)->globalPosition());
        break;
    case QEvent::Leave:
        // Leaving a window for the desktop leaves no control under the pointer.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            setHint({});
        break;
    default:
        break;
    }
    // Returning false lets each event go on to its own receiver.
    return false;
}

void ApplicationHint::updateFor(QPointF globalPosition)
{
    const QWidget* control = QApplication::widgetAt(globalPosition.toPoint());
    setHint(hintOfControl(control));
}

void ApplicationHint::setHint(const QString& newHint)
{
    if (newHint == hint)
        return;
    hint = newHint;
    emit hintChanged();
}
