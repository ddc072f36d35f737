#include "app/MnemonicLabel.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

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
    setText(escaped.replace(QLatin1Char('&'), QLatin1String("&&")));
}

void MnemonicLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int flags = int(alignment()) | Qt::TextShowMnemonic | Qt::TextSingleLine;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
}
