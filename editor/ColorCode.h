// The HTML colour code the editor shows for its background colour.
#pragma once

#include <QColor>
#include <QString>

namespace colorcode {

// A colour as one number, as the colour code is derived from it: red in the lowest byte, then
// green, then blue.
quint32 colorValue(const QColor& color);

// The six hex digits of the value read back to front by pairs: BBGGRR becomes RRGGBB.
QString htmlColorCode(quint32 colorValue);

} // namespace colorcode
