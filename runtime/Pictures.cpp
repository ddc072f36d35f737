#include "runtime/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

namespace {

// Kept for the program's life: a few small pictures, and the icon is read twice.
QHash<QString, QImage>& picturesReadAhead()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

QImage decodePicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The "@2x" twin of the picture when a screen is scaled above 100 % and the twin exists.
QString denseTwin(const QString& path)
{
    if (qGuiApp->devicePixelRatio() > 1) {
        QString twin = path;
        twin.insert(twin.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        if (QFile::exists(twin))
            return twin;
    }
    return QString();
}

} // namespace

QImage readPicture(const QString& path)
{
    const auto read = picturesReadAhead().constFind(path);
    return read != picturesReadAhead().cend() ? *read : decodePicture(path);
}

void readPicturesAhead(std::span<const char* const> paths)
{
    for (const char* name : paths) {
        const QString path = QString::fromLatin1(name);
        picturesReadAhead().insert(path, decodePicture(path));
        if (const QString twin = denseTwin(path); !twin.isEmpty())
            picturesReadAhead().insert(twin, decodePicture(twin));
    }
}

QPixmap densePicture(const QString& path)
{
    const QString twin = denseTwin(path);
    return QPixmap::fromImage(readPicture(twin.isEmpty() ? path : twin));
}

QIcon pictureIcon(const QString& path)
{
    QIcon icon(QPixmap::fromImage(readPicture(path)));
    if (const QString twin = denseTwin(path); !twin.isEmpty())
        icon.addPixmap(QPixmap::fromImage(readPicture(twin)));
    return icon;
}
