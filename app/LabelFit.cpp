#include "app/LabelFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace {

// Far more than any label here shows in its width, few enough to measure in no time.
constexpr qsizetype longestShown = 4096;

} // namespace

QByteArray shownPart(const QByteArray& word)
{
    return word.left(longestShown);
}

QString fitToLabel(const QLabel& label, const QString& text, const QString& before,
                   const QString& after)
{
    const QFontMetrics metrics = label.fontMetrics();
    QString shown = text.left(longestShown);
    // A text cut short must end in "…" even where its first part happens to fit.
    if (shown.size() < text.size())
        shown += QChar(0x2026);
    const int room = std::max(0, label.width() - metrics.horizontalAdvance(before + after));
    return before + metrics.elidedText(shown, Qt::ElideRight, room) + after;
}
