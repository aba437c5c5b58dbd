#include "ManagerSettings_p.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/config/Product.h>

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace tavorin::managersettings {
namespace {

constexpr char kCloudServiceKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\qpxcloudsvr)";
constexpr char kManagerKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\PluginMgr)";
constexpr std::chrono::hours kDefaultInterval{2};
constexpr std::chrono::milliseconds kLongestTimer{std::numeric_limits<int>::max()};

bool applicationHas(const char *property)
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->property(property).isValid();
}

} // namespace

bool isOffline()
{
    using namespace zrt::product;
    const bool isIntranet = isSupported("IntranetVersion") || isEnterprise();
    return !isSupported("PluginsPlatform") || (isIntranet && !isSupported("IntranetPluginsVersion"))
        || applicationHas("kpluginmanager_init_force_offline");
}

bool prefersOnline()
{
    return applicationHas("kpluginmanager_init_prefer_online");
}

bool isHotUpgradeEnabled()
{
    return platform::RegistrySettings(kManagerKey).value("DisableHotUpgrade").toString() != QLatin1String("1");
}

std::chrono::milliseconds updateInterval()
{
    const platform::RegistrySettings settings(kCloudServiceKey);
    const std::chrono::seconds configured(settings.value("Application Settings/CheckUpdateIntervalSec").toInt());
    if (configured.count() <= 0)
        return kDefaultInterval;
    return std::min<std::chrono::milliseconds>(configured, kLongestTimer);
}

QStringList listServers()
{
    using namespace zrt::product;
    if (isSupported("DisableGlobalInfoCollect"))
        return {};
    QStringList servers{
        platform::RegistrySettings(kManagerKey).value("Server", serverUrl("PluginMgrServer")).toString(),
        serverUrl("BackupPluginMgrServer")};
    servers.removeAll(QString());
    return servers;
}

} // namespace tavorin::managersettings
