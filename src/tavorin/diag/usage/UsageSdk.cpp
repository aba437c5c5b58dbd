#include "UsageSdk_p.h"

#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/plugin/KPluginsSettings.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/config/Product.h>

#include <QCoreApplication>

namespace tavorin {
namespace {

constexpr char kSdkName[] = "usagestat";
/// The one edition that the statistics service counts as a product line of its own.
constexpr int kSeparateEdition = 4;

QString getDllPath()
{
    return zrt::getPluginPath(kSdkName) + u'/' + kSdkName + ".dll";
}

QString getAppID()
{
    static const QString &key = *new QString([] {
        const bool isSeparate = zrt::product::versionID() == kSeparateEdition;
        return QString::fromStdString(deployment::value(isSeparate ? "Usage/Edition4AppKey" : "Usage/AppKey"));
    }());
    return key;
}

QString getCachePath()
{
    const QString path = KDcInfoCDetail::cachePathOverride();
    return path.isEmpty() ? zrt::dirs::fennickHome() + "/qpx/usagestat" : path;
}

bool getDebugMode()
{
    static const bool isDebugging = KPluginsSettings().value("usagestat/debugmode").toBool();
    return isDebugging;
}

void resolveEntryPoints(const platform::Module &module, UsageSdk &sdk)
{
    module.resolve("dc_Init", sdk.init);
    module.resolve("dc_Uninit", sdk.uninit);
    module.resolve("dc_SendAppStartInfoc", sdk.sendAppStart);
    module.resolve("dc_SendAppEndInfoc", sdk.sendAppEnd);
    module.resolve("dc_UpdateAccountID", sdk.updateAccountId);
    module.resolve("dc_CreateDataHandle", sdk.createDataHandle);
    module.resolve("dc_CloseDataHandle", sdk.closeDataHandle);
    module.resolve("dc_AddKeyValue", sdk.addKeyValue);
    module.resolve("dc_SendCommonEventInfoc", sdk.sendCommonEvent);
    module.resolve("dc_SendCountEventInfoc", sdk.sendCountEvent);
    module.resolve("dc_CheckABTestTagExist", sdk.checkABTestTagExist);
    module.resolve("dc_SetInfocCallback", sdk.setInfocCallback);
}

} // namespace

void UsageSdk::loadLibrary()
{
    module = platform::Module::load(getDllPath());
    if (module)
        resolveEntryPoints(*module, *this);
}

void UsageSdk::initialise(DcDataHandle header, const QString &userId) const
{
    using namespace KDcInfoCDetail;

    const QString uuid = getUuid();
    const QString guid = getGuid();
    const QString mc = getMC();
    const QString version = getVersion();
    const QString appKey = getAppID();
    const QString cachePath = getCachePath();
    init(cachePath.utf16(), appKey.utf16(), version.utf16(), mc.utf16(), guid.utf16(), uuid.utf16(), userId.utf16(),
         header, getDebugMode());
}

void UsageSdk::unloadLibrary()
{
    if (module)
        module->unload();
    *this = {};
}

UsageSdk::Data UsageSdk::newCustomHeaderHandle() const
{
    using namespace KDcInfoCDetail;

    return newData({
        {"_module", QCoreApplication::applicationName()},
        {"_hdid", getHdid()},
        {"_guid", getGuid()},
        {"_uuid", getUuid()},
    });
}

UsageSdk::Data UsageSdk::newData(const Values &values) const
{
    const bool isPossible = createDataHandle && addKeyValue && closeDataHandle;
    Data data(isPossible ? createDataHandle() : nullptr, closeDataHandle);
    if (data) {
        for (const auto &[key, value] : values)
            addKeyValue(data.get(), key.utf16(), value.utf16());
    }
    return data;
}

} // namespace tavorin
