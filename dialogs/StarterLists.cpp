#include "dialogs/StarterLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

#ifndef LEXIWREN_BUILD_DIR
#define LEXIWREN_BUILD_DIR ""
#endif
#ifndef LEXIWREN_SOURCE_STARTER
#define LEXIWREN_SOURCE_STARTER ""
#endif
#ifndef LEXIWREN_INSTALLED_STARTER
#define LEXIWREN_INSTALLED_STARTER ""
#endif

namespace {

const char* const chosenKey = "wordlists/chosen";

// The program's own settings file, ~/.config/lexiwren/lexiwren.ini.
std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("lexiwren"), QStringLiteral("lexiwren"));
}

// A program in its build tree (the start script's, the tests') has not been installed: its lists
// are the sources'. Anywhere else it is an installed copy, whatever source tree may still lie
// on the machine it was built on.
bool runsFromBuildTree()
{
    const QString build = QFileInfo(QStringLiteral(LEXIWREN_BUILD_DIR)).canonicalFilePath();
    if (build.isEmpty())
        return false;
    const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    return program == build || program.startsWith(build + QLatin1Char('/'));
}

} // namespace

namespace starterlists {

QString folder()
{
    const QString path = runsFromBuildTree() ? QStringLiteral(LEXIWREN_SOURCE_STARTER)
                                             : QStringLiteral(LEXIWREN_INSTALLED_STARTER);
    return !path.isEmpty() && QFileInfo(path).isDir() ? QDir::cleanPath(path) : QString();
}

bool listEverChosen()
{
    return settings()->value(chosenKey, false).toBool();
}

void rememberListChosen()
{
    if (!listEverChosen())
        settings()->setValue(chosenKey, true);
}

} // namespace starterlists
