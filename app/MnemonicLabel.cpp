#include "app/MnemonicLabel.h"

#include <QPainter>
#include <QStyle>

void MnemonicLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int flags = int(alignment()) | Qt::TextShowMnemonic | Qt::TextSingleLine;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
}
