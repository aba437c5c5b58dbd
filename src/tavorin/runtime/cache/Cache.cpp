#include "Cache.h"

#include <tavorin/runtime/Cleanup_p.h>
#include <tavorin/runtime/cache/KCacheEngine_p.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <memory>
#include <unordered_map>

namespace zrt::cache {
namespace {

using Engines = std::unordered_map<unsigned int, std::unique_ptr<KCacheEngine>>;

Engines &engines()
{
    // Never destroyed: the values may be pixmaps, which must not be touched once the application has gone.
    static auto &engines = *new Engines;
    return engines;
}

void dropEngines()
{
    engines().clear();
}

KCacheEngine *engineOf(KCacheSource *source)
{
    TAVORIN_PERF_SCOPE("KCacheService::engine");
    if (!source)
        return nullptr;

    const unsigned int id = source->id();
    if (const auto found = engines().find(id); found != engines().end())
        return found->second.get();

    std::unique_ptr<KCacheEngine> engine = KCacheEngine::open(id);
    if (!engine)
        return nullptr;
    tavorin::addCleanup(tavorin::CleanupStage::CacheEngines, &dropEngines);
    return (engines()[id] = std::move(engine)).get();
}

} // namespace

QVariant value(KCacheSource *source, const QString &key, const QVariant &defaultValue)
{
    TAVORIN_PERF_SCOPE("KCacheService::value");
    KCacheEngine *engine = engineOf(source);
    return engine ? engine->fetch(key).value_or(defaultValue) : defaultValue;
}

bool setValue(KCacheSource *source, const QString &key, const QVariant &value)
{
    KCacheEngine *engine = engineOf(source);
    if (engine)
        engine->setValue(key, value);
    return engine != nullptr;
}

} // namespace zrt::cache
