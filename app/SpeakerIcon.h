// The speech switch's picture: a loudspeaker with sound waves when speech is on, struck through
// when it is off.
#pragma once

#include <QIcon>

QIcon speakerIcon(bool on, const QColor& ink, qreal devicePixelRatio);
