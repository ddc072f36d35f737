// The application's current hint: the hint of the control under the mouse pointer.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

class QWidget;

// A control's hint is its dynamic property "hint"; a control without one takes its parent's.
// Only the part after the first "|" is the long hint the status bar shows.
QString hintOfControl(const QWidget* control);

class ApplicationHint : public QObject
{
    Q_OBJECT
public:
    // One per application, owned by the application object.
    static ApplicationHint& instance();
    const QString& current() const { return hint; }

signals:
    // Raised only when the hint really changes.
    void hintChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ApplicationHint(QObject* application);
    void updateFor(QPointF globalPosition);
    void setHint(const QString& newHint);

    QString hint;
};
