#include "devices/Beep.h"

// GIO before Qt: Qt's "signals" keyword would rewrite a field name in GIO's headers.
#include <gio/gio.h>

#include <canberra.h>

#include "devices/LateFunction.h"

#include <QApplication>
#include <QCoreApplication>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

int beeps = 0;

// The sound library and GIO, with what they load in turn, are loaded by the player's thread at
// the first beep rather than by every start of the program: a drill without a wrong answer never
// needs them, and loading them made the window appear later.
struct Gio
{
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
    decltype(&g_settings_schema_has_key) schemaHasKey;
    decltype(&g_settings_schema_unref) schemaUnref;
    decltype(&g_settings_new_full) settingsNewFull;
    decltype(&g_settings_get_boolean) getBoolean;
    decltype(&g_settings_get_string) getString;
    decltype(&g_free) free;

    bool complete() const
    {
        return schemaSourceGetDefault && schemaSourceLookup && schemaHasKey && schemaUnref &&
               settingsNewFull && getBoolean && getString && free;
    }
};

// Null when GIO cannot be loaded: the desktop's settings then keep their defaults.
const Gio* gio()
{
    static const Gio* loaded = [] {
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        static const Gio functions{LATE_FUNCTION(library, g_settings_schema_source_get_default),
                                   LATE_FUNCTION(library, g_settings_schema_source_lookup),
                                   LATE_FUNCTION(library, g_settings_schema_has_key),
                                   LATE_FUNCTION(library, g_settings_schema_unref),
                                   LATE_FUNCTION(library, g_settings_new_full),
                                   LATE_FUNCTION(library, g_settings_get_boolean),
                                   LATE_FUNCTION(library, g_settings_get_string),
                                   LATE_FUNCTION(library, g_free)};
        return functions.complete() ? &functions : nullptr;
    }();
    return loaded;
}

struct Canberra
{
    decltype(&ca_context_create) create;
    decltype(&ca_context_change_props) changeProps;
    decltype(&ca_context_open) open;
    decltype(&ca_context_play) play;
    decltype(&ca_context_destroy) destroy;

    bool complete() const { return create && changeProps && open && play && destroy; }
};

// Null when libcanberra cannot be loaded: the X11 bell rings instead.
const Canberra* canberra()
{
    static const Canberra* loaded = [] {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        static const Canberra functions{LATE_FUNCTION(library, ca_context_create),
                                        LATE_FUNCTION(library, ca_context_change_props),
                                        LATE_FUNCTION(library, ca_context_open),
                                        LATE_FUNCTION(library, ca_context_play),
                                        LATE_FUNCTION(library, ca_context_destroy)};
        return functions.complete() ? &functions : nullptr;
    }();
    return loaded;
}

// Whether the desktop wants event sounds at all, and from which sound theme. GNOME keeps both
// in GSettings (GTK programs read them from there too); elsewhere the defaults stand.
struct SoundSettings
{
    bool enabled = true;
    std::string theme = "freedesktop";
};

class DesktopSettings
{
public:
    DesktopSettings()
    {
        if (!functions)
            return;
        // Asking GSettings for a schema that is not installed aborts the program, so look first.
        GSettingsSchemaSource* source = functions->schemaSourceGetDefault();
        GSettingsSchema* schema =
            source ? functions->schemaSourceLookup(source, "org.gnome.desktop.sound", TRUE)
                   : nullptr;
        if (!schema)
            return;
        if (functions->schemaHasKey(schema, "event-sounds") &&
            functions->schemaHasKey(schema, "theme-name"))
            settings = functions->settingsNewFull(schema, nullptr, nullptr);
        functions->schemaUnref(schema);
    }

    // Read at every beep, so switching sounds off in the middle of a drill takes effect at once.
    SoundSettings read() const
    {
        SoundSettings result;
        if (!settings)
            return result;
        result.enabled = functions->getBoolean(settings, "event-sounds");
        gchar* theme = functions->getString(settings, "theme-name");
        if (theme && *theme)
            result.theme = theme;
        functions->free(theme);
        return result;
    }

private:
    const Gio* functions = gio();
    GSettings* settings = nullptr;
};

// The X11 bell, rung on the user-interface thread, where Qt's connection to the display lives.
// Only Qt's X11 platform has a bell: on the others Qt's beep does nothing, and the silence is
// told instead.
class BellFallback
{
public:
    BellFallback()
    {
        // Once the application object is going, nothing may be posted to it any more.
        qAddPostRoutine([] {
            std::lock_guard lock(instance().mutex);
            instance().applicationGone = true;
        });
    }

    // Never destroyed: the player's thread may still ring it while the process ends.
    static BellFallback& instance()
    {
        static BellFallback* fallback = new BellFallback;
        return *fallback;
    }

    void ring()
    {
        std::lock_guard lock(mutex);
        if (applicationGone)
            return;
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [this] { sound(); }, Qt::QueuedConnection);
    }

    // On the user-interface thread only.
    void setNotice(std::function<void()> wanted) { notice = std::move(wanted); }
    int silentCount() const { return silent; }

private:
    void sound()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QApplication::beep();
            return;
        }
        ++silent;
        if (notice && !std::exchange(noticeGiven, true))
            notice();
    }

    std::mutex mutex;
    bool applicationGone = false;
    // Used on the user-interface thread only.
    std::function<void()> notice;
    bool noticeGiven = false;
    int silent = 0;
};

// Plays the beeps on a thread of its own: connecting to the sound server and starting a sound
// can take a while (a busy or hung server holds a connection for up to half a minute), and the
// model answer must never wait for it.
class SoundPlayer
{
public:
    // The thread may be stuck in the sound library when the program ends, so it is never joined
    // and what it uses is never destroyed; ending the process ends the thread.
    static SoundPlayer& instance()
    {
        static SoundPlayer* player = new SoundPlayer;
        return *player;
    }

    void request()
    {
        {
            std::lock_guard lock(mutex);
            // Beeps asked for while one is still being started sound as one: a stuck server
            // must not leave a queue of beeps to burst out later.
            pending = true;
        }
        wake.notify_one();
    }

private:
    SoundPlayer()
    {
        std::thread([this] { run(); }).detach();
    }

    void run()
    {
        // Made here rather than at the first request so that reading the desktop's settings
        // never holds up the user-interface thread either.
        const DesktopSettings settings;
        sound = canberra();
        for (;;) {
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return pending; });
                pending = false;
            }
            play(settings.read());
        }
    }

    void play(const SoundSettings& settings)
    {
        // Sounds switched off on the desktop mean no sound at all, the bell included.
        if (!settings.enabled)
            return;
        if (!context && !openContext()) {
            BellFallback::instance().ring();
            return;
        }
        // Played without waiting for the sound to end.
        const int result =
            sound->play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "不正解",
                        CA_PROP_CANBERRA_XDG_THEME_NAME, settings.theme.c_str(), nullptr);
        if (result == CA_SUCCESS || result == CA_ERROR_DISABLED)
            return;
        if (result != CA_ERROR_NOTFOUND) {
            // The server may have gone away; the next beep connects afresh.
            sound->destroy(context);
            context = nullptr;
        }
        BellFallback::instance().ring();
    }

    bool openContext()
    {
        if (!sound)
            return false;
        if (sound->create(&context) != CA_SUCCESS) {
            context = nullptr;
            return false;
        }
        sound->changeProps(context, CA_PROP_APPLICATION_NAME, "Lexiwren", CA_PROP_APPLICATION_ID,
                           "lexiwren", CA_PROP_APPLICATION_ICON_NAME, "lexiwren", nullptr);
        if (sound->open(context) == CA_SUCCESS)
            return true;
        // No sound server (or none that answers): try again at the next beep, it may have come.
        sound->destroy(context);
        context = nullptr;
        return false;
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    // Used by the player's thread only.
    const Canberra* sound = nullptr;
    ca_context* context = nullptr;
};

} // namespace

void messageBeep()
{
    ++beeps;
    // The fallback must be set up here, on the user-interface thread, where the application's
    // post routines are kept.
    BellFallback::instance();
    SoundPlayer::instance().request();
}

int beepCount()
{
    return beeps;
}

void setSilentBeepNotice(std::function<void()> notice)
{
    BellFallback::instance().setNotice(std::move(notice));
}

int silentBeepCount()
{
    return BellFallback::instance().silentCount();
}
