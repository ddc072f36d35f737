/*
 * Looks up English pronunciations in flite's lexicon, loading libflite and libflite_cmulex on the
 * first call. The load runs once across threads, and it keeps its functions only when every one of
 * them resolves. phones normalises the word and looks it up under a lock. It then walks flite's
 * returned list into strings and frees that list.
 */
#include "devices/FliteLexicon.h"

#include "devices/LateFunction.h"

#include <flite/cst_lexicon.h>
#include <flite/cst_val.h>
#include <mutex>

extern "C" cst_lexicon* cmu_lex_init(void);

namespace flitelexicon {

namespace {

struct Library
{
    decltype(&lex_lookup) lookup = nullptr;
    decltype(&val_car) car = nullptr;
    decltype(&val_cdr) cdr = nullptr;
    decltype(&val_string) string = nullptr;
    decltype(&delete_val) free = nullptr;
    cst_lexicon* lexicon = nullptr;
};

const Library& library()
{
    static Library loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        void* flite = dlopen("libflite.so.1", RTLD_NOW | RTLD_LOCAL);
        void* cmulex = dlopen("libflite_cmulex.so.1", RTLD_NOW | RTLD_LOCAL);
        const auto init = LATE_FUNCTION(cmulex, cmu_lex_init);
        Library l{LATE_FUNCTION(flite, lex_lookup), LATE_FUNCTION(flite, val_car),
                  LATE_FUNCTION(flite, val_cdr),    LATE_FUNCTION(flite, val_string),
                  LATE_FUNCTION(flite, delete_val), nullptr};
        // If any function is missing, loaded keeps its null fields, so lexicon stays null and
        // every lookup returns an empty list.
        if (init && l.lookup && l.car && l.cdr && l.string && l.free) {
            l.lexicon = init();
            loaded = l;
        }
    });
    return loaded;
}

} // namespace

QStringList phones(const QString& word)
{
    const Library& flite = library();
    // "  Apple " is looked up as "apple"; a word that is empty after trimming is never passed to
    // flite.
    const QByteArray text = word.trimmed().toLower().toUtf8();
    if (!flite.lexicon || text.isEmpty())
        return {};
    // flite's lexicon keeps a cache of its own and is not made for two callers at once.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    cst_val* list = flite.lookup(flite.lexicon, text.constData(), nullptr, nullptr);
    QStringList result;
    // Each cell's car is one phone string, copied into a QString before the whole list is freed.
    for (const cst_val* v = list; v; v = flite.cdr(v))
        result.append(QString::fromUtf8(flite.string(flite.car(v))));
    if (list)
        flite.free(list);
    return result;
}

} // namespace flitelexicon
