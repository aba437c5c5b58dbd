#include "PluginData_p.h"

#include <tavorin/plugin/load/PluginTraits_p.h>

namespace tavorin {

PluginData::PluginData(KPlugin *plugin, Attribute record, QThreadPool *pool, bool mayFallBack)
    : q(plugin)
    , attribute(std::move(record))
    , threadPool(pool)
    , allowFallback(mayFallBack)
{
}

bool PluginData::isOnline() const
{
    return options == 0 ? plugintraits::isListedAsOnline(attribute) : options == KPlugin::DownloadFirst;
}

void PluginData::choosePackage(const QString &oldVersion, const QString &url)
{
    diffVersion = oldVersion;
    currentUrl = url;
    // The list gives no size for a difference package.
    currentUrlSize = oldVersion.isEmpty() ? attribute.size : QString();
}

} // namespace tavorin
