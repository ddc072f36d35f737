/*
 * Draws the speech switch's icon through drawnIcon in the given ink: a filled box and cone, then
 * either two sound arcs or a cross.
 */
#include "app/SpeakerIcon.h"
#include "app/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon speakerIcon(bool on, const QColor& ink, qreal devicePixelRatio)
{
    return drawnIcon(devicePixelRatio, [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // The box and the cone of the loudspeaker, facing right.
        QPainterPath speaker;
        // The box's right edge at x 4 is where the cone starts, so box and cone join into one
        // shape.
        speaker.addRect(QRectF(1, 5, 3, 4));
        speaker.moveTo(4, 5);
        speaker.lineTo(8, 1.5);
        speaker.lineTo(8, 12.5);
        speaker.lineTo(4, 9);
        speaker.closeSubpath();
        painter.drawPath(speaker);
        // Everything after this is stroked, not filled.
        QPen line(ink, 1.3);
        line.setCapStyle(Qt::RoundCap);
        painter.setPen(line);
        painter.setBrush(Qt::NoBrush);
        if (on) {
            // Qt angles are sixteenths of a degree, so each arc spans -50° to +50°, facing right.
            painter.drawArc(QRectF(6, 4, 5, 6), -50 * 16, 100 * 16);
            painter.drawArc(QRectF(5, 1.5, 8, 11), -50 * 16, 100 * 16);
        } else {
            painter.drawLine(QPointF(9.5, 4.5), QPointF(13, 9.5));
            painter.drawLine(QPointF(13, 4.5), QPointF(9.5, 9.5));
        }
    });
}
