// The speech switch's picture: a loudspeaker with sound waves when speech is on, struck through
// when it is off. Drawn, not written: text in the status bar at start-up would load a Japanese
// font before the window's first frame.
#pragma once

#include <QIcon>

QIcon speakerIcon(bool on, const QColor& ink, qreal devicePixelRatio);
