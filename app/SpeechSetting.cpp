/*
 * Reads and writes two on/off choices in one INI file, each call opening a fresh QSettings object.
 */
#include "app/SpeechSetting.h"

#include <QSettings>
#include <memory>

namespace {

const char* const key = "speech/on";

// ~/.config/lexiwren/lexiwren.ini, or under XDG_CONFIG_HOME where that is set.
std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("lexiwren"), QStringLiteral("lexiwren"));
}

} // namespace

namespace speechsetting {

bool isOn()
{
    // A missing key reads as true without being written, so the file stays untouched until store
    // is called.
    return settings()->value(key, true).toBool();
}

void store(bool on)
{
    settings()->setValue(key, on);
}

} // namespace speechsetting

namespace pronunciationsetting {

bool isOn()
{
    return settings()->value("pronunciation/on", true).toBool();
}

void store(bool on)
{
    settings()->setValue("pronunciation/on", on);
}

} // namespace pronunciationsetting
