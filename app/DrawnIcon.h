// The pictures of the status bar's switches, drawn rather than written: text there at start-up
// would load a Japanese font before the window's first frame. Each is drawn on a clear square of
// 14 points at the screen's density, smoothed, so they match side by side.
#pragma once

#include <QIcon>
#include <QPainter>
#include <functional>

QIcon drawnIcon(qreal devicePixelRatio, const std::function<void(QPainter&)>& draw);
