// The Anki package plug-in: the zip, zstd and SQLite libraries are linked here only, and loaded
// with the plug-in when the first package is opened.
#include "wordlists/anki/AnkiEngine.h"
#include "wordlists/anki/AnkiPackage.h"

#include <QObject>

namespace {

class AnkiPackagePlugin : public QObject, public anki::PackageEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AnkiPackageEngine_iid)
    Q_INTERFACES(anki::PackageEngine)

public:
    anki::Collection read(const QByteArray& package) const override
    {
        return anki::readPackage(package);
    }
    anki::Recording recording(const QString& packagePath, const QString& entry) const override
    {
        return anki::readRecording(packagePath, entry);
    }
};

} // namespace

#include "AnkiPlugin.moc"
