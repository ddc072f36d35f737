#include "desktop/StatusNotice.h"

#include <QStatusBar>
#include <QVariant>

namespace statusnotice {
namespace {

// Held by the bar itself, so the notice lives and dies with its window.
constexpr const char* noticeProperty = "lexiwrenStatusNotice";

} // namespace

void post(QStatusBar& bar, const QString& text)
{
    bar.setProperty(noticeProperty, text);
    bar.showMessage(text);
}

void clear(QStatusBar& bar)
{
    const QString old = standing(bar);
    bar.setProperty(noticeProperty, QVariant());
    if (!old.isEmpty() && bar.currentMessage() == old)
        bar.clearMessage();
}

QString standing(const QStatusBar& bar)
{
    return bar.property(noticeProperty).toString();
}

void showHint(QStatusBar& bar, const QString& hint)
{
    bar.showMessage(hint.isEmpty() ? standing(bar) : hint);
}

} // namespace statusnotice
