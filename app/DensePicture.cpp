/*
 * Loads the "@2x" twin of a picture on a display scaled above 1, and the plain file otherwise.
 */
#include "app/DensePicture.h"

#include <QFile>
#include <QGuiApplication>

QPixmap densePicture(const QString& path)
{
    if (qGuiApp->devicePixelRatio() > 1) {
        QString twin = path;
        twin.insert(twin.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        if (QFile::exists(twin))
            return QPixmap(twin);
    }
    return QPixmap(path);
}
