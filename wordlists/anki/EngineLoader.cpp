#include "wordlists/anki/EngineLoader.h"

#include <QPluginLoader>

namespace anki {

const PackageEngine* packageEngine(QString& reason)
{
    // Never unloaded: collections read from it hold nothing of it, but its libraries are costly
    // to load twice.
    static QPluginLoader* loader = new QPluginLoader(QStringLiteral(LEXIWREN_ANKI_PLUGIN));
    auto* engine = qobject_cast<PackageEngine*>(loader->instance());
    if (!engine)
        reason = loader->errorString();
    return engine;
}

} // namespace anki
