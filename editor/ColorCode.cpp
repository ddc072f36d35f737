/*
 * Packs a colour into one number, red lowest, and turns that number into an HTML RRGGBB code.
 */
#include "editor/ColorCode.h"

namespace colorcode {

quint32 colorValue(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16;
}

QString htmlColorCode(quint32 colorValue)
{
    const QString digits = QStringLiteral("%1").arg(colorValue, 6, 16, QLatin1Char('0')).toUpper();
    // Red 0x12, green 0x34 and blue 0x56 pack to 0x563412; its digits 563412 come back as 123456.
    return digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
}

} // namespace colorcode
