/*
 * Picks a Qt input method module from what the session's environment names, unless the user
 * already named one for Qt. sessionInputMethodModule reads the environment and checks files only
 * through the functions it is given; chooseInputMethodModule passes it getenv and a look in Qt's
 * plugin folder, and sets QT_IM_MODULE only if it is still unset.
 */
#include "desktop/InputMethodModule.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <cstdlib>

namespace {

// The module's key and the file Qt loads it from, by the input method's name.
struct KnownModule
{
    const char* inputMethod;
    const char* key;
    const char* file;
};

// fcitx and fcitx5 both lead to the same fcitx5 module, under the key "fcitx".
constexpr KnownModule knownModules[] = {
    {"fcitx", "fcitx", "libfcitx5platforminputcontextplugin.so"},
    {"fcitx5", "fcitx", "libfcitx5platforminputcontextplugin.so"},
    {"ibus", "ibus", "libibusplatforminputcontextplugin.so"},
};

const KnownModule* moduleFor(const QByteArray& inputMethod)
{
    // Case and surrounding spaces are ignored, so " IBus " finds ibus.
    const QByteArray name = inputMethod.trimmed().toLower();
    for (const KnownModule& module : knownModules)
        if (name == module.inputMethod)
            return &module;
    return nullptr;
}

// "@im=fcitx" names fcitx; the value may carry further modifiers after it.
QByteArray xModifiersInputMethod(const QByteArray& modifiers)
{
    const int at = modifiers.indexOf("@im=");
    if (at < 0)
        return {};
    // The 4 skips "@im="; the name ends at the next "@", so "@im=ibus@x" gives "ibus".
    const QByteArray rest = modifiers.mid(at + 4);
    const int end = rest.indexOf('@');
    return end < 0 ? rest : rest.left(end);
}

} // namespace

QByteArray sessionInputMethodModule(const std::function<QByteArray(const char*)>& environment,
                                    const std::function<bool(const QByteArray&)>& installed)
{
    for (const char* userChoice : {"QT_IM_MODULE", "QT_IM_MODULES"})
        if (!environment(userChoice).isNull())
            return {};
    const QByteArray named[] = {environment("GTK_IM_MODULE"),
                                xModifiersInputMethod(environment("XMODIFIERS")),
                                environment("INPUT_METHOD")};
    for (const QByteArray& inputMethod : named) {
        const KnownModule* module = moduleFor(inputMethod);
        // An unknown name, or a known one whose file is absent, falls through to the next source.
        if (module && installed(module->file))
            return module->key;
    }
    return {};
}

void chooseInputMethodModule()
{
    const QByteArray module = sessionInputMethodModule(
        [](const char* name) {
            const char* value = std::getenv(name);
            return value ? QByteArray(value) : QByteArray();
        },
        [](const QByteArray& file) {
            // A module named but missing would leave Qt with no input method at all.
            return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                     QStringLiteral("/platforminputcontexts/") +
                                     QString::fromLatin1(file));
        });
    if (!module.isEmpty())
        setenv("QT_IM_MODULE", module.constData(), 0);
}
