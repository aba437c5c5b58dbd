#include "NetFetch_p.h"

#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/log/Log_p.h>

#include <mutex>

namespace tavorin::netfetch {

TransferFactory *transferFactory()
{
    static std::mutex mutex;
    static TransferFactory *factory = nullptr;
    const std::scoped_lock lock(mutex);
    if (factory)
        return factory;

    QString reason = QStringLiteral("it has no entry point");
    const auto module = platform::Module::load(zrt::dirs::office() + "/netfetch.dll", &reason);
    if (!module || !module->resolve(kFactoryName, factory))
        logError(logTag(), "cannot load the download module: " + reason);
    return factory;
}

} // namespace tavorin::netfetch
