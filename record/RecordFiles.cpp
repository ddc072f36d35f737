#include "record/RecordFiles.h"

namespace recordfiles {
namespace {

// The extension from the file name's last "." on; empty when the name has none.
QString extensionOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.mid(dot) : QString();
}

QString withoutExtension(const QString& path)
{
    return path.left(path.size() - extensionOf(path).size());
}

// Lists named as a score file has always been named beside them: plain text lists, lists
// without an extension, and the record's own files.
bool keepsClassicName(const QString& path)
{
    const QString extension = extensionOf(path);
    return extension.isEmpty() ||
           extension.compare(QLatin1String(".txt"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".scr"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".hst"), Qt::CaseInsensitive) == 0;
}

QString recordFileOf(const QString& listPath, const QString& extension)
{
    return (keepsClassicName(listPath) ? withoutExtension(listPath) : listPath) + extension;
}

} // namespace

QString scoreFileOf(const QString& listPath)
{
    return recordFileOf(listPath, QStringLiteral(".scr"));
}

QString historyFileOf(const QString& listPath)
{
    return recordFileOf(listPath, QStringLiteral(".hst"));
}

QString historyFileOfScoreFile(const QString& scorePath)
{
    return withoutExtension(scorePath) + QStringLiteral(".hst");
}

QString listFileOfScoreFile(const QString& scorePath)
{
    const QString base = withoutExtension(scorePath);
    return extensionOf(base).isEmpty() ? base + QStringLiteral(".txt") : base;
}

} // namespace recordfiles
