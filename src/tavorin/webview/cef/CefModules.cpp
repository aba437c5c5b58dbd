#include "CefModules_p.h"

#include <tavorin/platform/Module.h>
#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginManager.h>

#include <QDir>
#include <QFile>

namespace tavorin::cef {
namespace {

constexpr char kBuildChoiceKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\plugins\cxkit)";
constexpr char kForce49Value[] = "ForceUse49";

constexpr char kEnginePlugin[] = "cef";
constexpr char kKitPlugin[] = "cxkit";
constexpr char k49Suffix[] = "49";

constexpr int kEngineMask = kEngineModule;
constexpr int kKitMask = kViewModule | kScriptsModule | kPageClientModule | kFunctionsModule;

struct ModuleName
{
    int bit;
    const char *ordinary;
    const char *build49;
};

constexpr ModuleName kModuleNames[] = {
    {kEngineModule, "libcef.dll", "libcef.dll"},
    {kViewModule, "cxwebview.dll", "cxwebview49.dll"},
    {kScriptsModule, "cxrender.dll", "cxrender49.dll"},
    {kPageClientModule, "cxbrowserclient.dll", "cxbrowserclient49.dll"},
    {kFunctionsModule, "cxfunction.dll", "cxfunction49.dll"},
    {kJsServiceModule, "cxjsservice.dll", "cxjsservice49.dll"},
};

QString pluginName(const char *base, bool build49)
{
    return QString::fromLatin1(base) + (build49 ? QLatin1String(k49Suffix) : QLatin1String());
}

const QDir &shippedAddons()
{
    static const QDir folder(zrt::addonsRootPath(zrt::AddonsShipped, false));
    return folder;
}

} // namespace

bool isCef49Forced()
{
    const platform::RegistrySettings key(QString::fromLatin1(kBuildChoiceKey));
    if (key.contains(kForce49Value))
        return key.value(kForce49Value).toBool();
    return platform::windowsVersion().majorVersion < platform::kWindowsVista.majorVersion;
}

QByteArray cefModuleFileName(int bit)
{
    const bool build49 = isCef49Forced();
    for (const ModuleName &name : kModuleNames) {
        if (name.bit == bit)
            return build49 ? name.build49 : name.ordinary;
    }
    return {};
}

QString cefModulePluginName(int bit)
{
    return pluginName(bit == kEngineModule ? kEnginePlugin : kKitPlugin, isCef49Forced());
}

int cefPluginModuleMask(const QString &name)
{
    for (const bool build49 : {false, true}) {
        if (name == pluginName(kEnginePlugin, build49))
            return kEngineMask;
        if (name == pluginName(kKitPlugin, build49))
            return kKitMask;
    }
    return 0;
}

QString cefModulePath(int bit)
{
    KPluginManager *manager = KPluginManager::getInstance();
    if (!manager)
        return cefModuleFallbackPath(bit);
    const QDir folder(manager->getPluginPath(cefModulePluginName(bit), true));
    return QDir::toNativeSeparators(folder.absoluteFilePath(QString::fromLatin1(cefModuleFileName(bit))));
}

QString cefModuleFallbackPath(int bit)
{
    const QString relative = cefModulePluginName(bit) + u'/' + QString::fromLatin1(cefModuleFileName(bit));
    return QDir::toNativeSeparators(shippedAddons().absoluteFilePath(relative));
}

bool cefModuleExists(const QString &path)
{
    return !path.isEmpty() && QFile::exists(platform::nativeBinaryPath(path));
}

const QString &cefCachePluginName()
{
    // Fixed once, so that a change of the build choice never moves the cache of a running process. The first use, not
    // the loading of the library, decides: the registry is not there before the application is.
    static const QString name = cefModulePluginName(kEngineModule);
    return name;
}

} // namespace tavorin::cef
