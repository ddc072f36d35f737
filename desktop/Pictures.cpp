/*
 * Reads the program's PNG pictures, with a cache that a background decoding can fill.
 * decodePicturesAhead starts a future on another thread. The next readPicture waits for that
 * future and moves its pictures into the kept set, then answers from that set or decodes the file.
 * densePicture and pictureIcon pick the "@2x" twin by the application's pixel ratio.
 */
#include "desktop/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <future>

namespace {

// Kept for the program's life: a few small pictures, and the icon is read twice.
QHash<QString, QImage>& picturesKept()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

std::future<QHash<QString, QImage>>& picturesDecoding()
{
    static std::future<QHash<QString, QImage>> decoding;
    return decoding;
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
    // get() waits for the decoding thread and leaves the future invalid, so the ahead-decoded
    // pictures are merged into the kept set only once.
    if (picturesDecoding().valid())
        picturesKept().insert(picturesDecoding().get());
    const auto kept = picturesKept().constFind(path);
    // A picture not decoded ahead is read from its file at every call and is not added to the kept
    // set.
    return kept != picturesKept().cend() ? *kept : decodePicture(path);
}

void decodePicturesAhead(const QStringList& paths)
{
    picturesDecoding() = std::async(std::launch::async, [paths] {
        QHash<QString, QImage> pictures;
        for (const QString& path : paths)
            pictures.insert(path, decodePicture(path));
        return pictures;
    });
}

QImage densePicture(const QString& path)
{
    const QString twin = denseTwin(path);
    return readPicture(twin.isEmpty() ? path : twin);
}

QIcon pictureIcon(const QString& path)
{
    QIcon icon(QPixmap::fromImage(readPicture(path)));
    if (const QString twin = denseTwin(path); !twin.isEmpty())
        icon.addPixmap(QPixmap::fromImage(readPicture(twin)));
    return icon;
}
