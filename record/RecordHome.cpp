#include "record/RecordHome.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <unistd.h>

namespace {

// Asked of the kernel, which knows a read-only mount refuses even root, and an ACL or a
// group's right that the file's mode bits alone do not show. A folder root may write whatever
// its mode says is writable for root, and its record stays beside the list.
bool folderRefusesWrites(const QString& folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return false;
    return errno == EACCES || errno == EROFS || errno == EPERM;
}

} // namespace

namespace recordhome {

QString recordsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/lexiwren/records");
}

QString placeOf(const QString& besidePath)
{
    const QFileInfo beside(besidePath);
    const QString folder = beside.absolutePath();
    if (!folderRefusesWrites(folder))
        return besidePath;
    // The real folder, links resolved: one list reached by two paths keeps one record.
    QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        real = QDir::cleanPath(folder);
    return recordsFolder() + real + QLatin1Char('/') + beside.fileName();
}

bool makeRoomFor(const QString& place)
{
    if (!place.startsWith(recordsFolder() + QLatin1Char('/')))
        return true;
    return QDir().mkpath(QFileInfo(place).absolutePath());
}

} // namespace recordhome
