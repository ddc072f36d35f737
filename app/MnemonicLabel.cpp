/*
 * Draws a one-line label whose "&" markers work as mnemonics without a buddy, and gives screen
 * readers the text as drawn. The constructor installs, once per process, an accessibility factory
 * that answers for every MnemonicLabel with an interface naming it by shownText. shownText applies
 * the drawing rule to the raw text, and both the accessible name and the marked painting use it.
 * setMarkedCharacters stores positions together with the text they belong to; paintEvent draws
 * them only while that text is unchanged, and otherwise uses the style's own mnemonic drawing.
 */
#include "app/MnemonicLabel.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

// Qt names a label without a buddy by its raw text, markers and all; this one is named by what
// it shows.
class AccessibleMnemonicLabel : public QAccessibleWidget
{
public:
    explicit AccessibleMnemonicLabel(MnemonicLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    // Only the name is replaced, and only when none was set by hand; every other kind comes from
    // the base class.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const MnemonicLabel*>(widget())->shownText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleMnemonicLabel(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<MnemonicLabel*>(object))
        return new AccessibleMnemonicLabel(label);
    return nullptr;
}

} // namespace

MnemonicLabel::MnemonicLabel(QWidget* parent) : QLabel(parent)
{
    // The static's initializer runs on the first construction only, so the factory is installed
    // once however many labels are made.
    static const bool factoryInstalled =
        (QAccessible::installFactory(&accessibleMnemonicLabel), true);
    Q_UNUSED(factoryInstalled);
}

QString MnemonicLabel::shownText() const
{
    // The painter's rule: "&&" is one "&", any other "&" vanishes, a trailing one too.
    const QString raw = text();
    QString shown;
    shown.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&') {
            // Example: "A&&B&" gives "A&B": the first "&" is skipped and the second kept, and the
            // trailing "&" ends the loop.
            if (++i == raw.size())
                break;
        }
        shown += raw[i];
    }
    return shown;
}

void MnemonicLabel::setLiteralText(const QString& literal)
{
    QString escaped = literal;
    // Doubling each "&" makes shownText return the literal unchanged: "R&D" is set as "R&&D" and
    // shown as "R&D".
    setText(escaped.replace(QLatin1Char('&'), QLatin1String("&&")));
}

void MnemonicLabel::setMarkedCharacters(const QList<qsizetype>& positions)
{
    marks = positions;
    // The text is kept with the marks, so any later setText drops them without a call to clear
    // them.
    markedText = text();
    update();
}

QList<qsizetype> MnemonicLabel::markedCharacters() const
{
    return text() == markedText ? marks : QList<qsizetype>();
}

void MnemonicLabel::paintMarked(QPainter& painter)
{
    const QString shown = shownText();
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype at : marks) {
        // Positions outside the shown text are skipped.
        if (at < 0 || at >= shown.size())
            continue;
        QTextLayout::FormatRange range;
        range.start = int(at);
        range.length = 1;
        range.format.setFontUnderline(true);
        // An underline alone is lost under a descender: a faint ground of the text's colour
        // shows the letter at a glance.
        QColor ground = palette().color(foregroundRole());
        ground.setAlpha(48);
        range.format.setBackground(ground);
        ranges.append(range);
    }
    // The layout takes the shown text, so marks index it, and no mnemonic underline is drawn while
    // marks are.
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough for any one line: the label shows a single line, never wrapped.
    line.setLineWidth(1e6);
    layout.endLayout();

    const QRect room = contentsRect();
    const qreal width = line.naturalTextWidth();
    // With neither flag set, the line starts at the left and top of the contents.
    qreal x = room.left();
    if (alignment() & Qt::AlignHCenter)
        x += (room.width() - width) / 2;
    else if (alignment() & Qt::AlignRight)
        x += room.width() - width;
    qreal y = room.top();
    if (alignment() & Qt::AlignVCenter)
        y += (room.height() - line.height()) / 2;
    else if (alignment() & Qt::AlignBottom)
        y += room.height() - line.height();
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(x, y));
}

void MnemonicLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!marks.isEmpty() && text() == markedText)
        return paintMarked(painter);
    // TextSingleLine keeps any line break from starting a second line.
    const int flags = int(alignment()) | Qt::TextShowMnemonic | Qt::TextSingleLine;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
}
