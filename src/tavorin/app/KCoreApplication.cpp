#include "KCoreApplication.h"

#include <tavorin/app/KAppMgr.h>
#include <tavorin/app/KLiteVersionHelper.h>
#include <tavorin/comm/dns/KxBestDnsBindHelper.h>
#include <tavorin/comm/dns/SuperIpMgrInfoCollector.h>
#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/diag/usage/KUserSpecialService.h>
#include <tavorin/diag/watchdog/KWatchDogCore_p.h>
#include <tavorin/i18n/KAppTranslators.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/PendingReplacements_p.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/cache/KCacheFileManager.h>
#include <tavorin/runtime/config/ConfigDamage_p.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QTimer>

#include <chrono>

namespace {

constexpr char kOrganization[] = "Fennick";
constexpr char kDnsHookKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\hookdnsnew)";
/// The facts are gathered after the start-up, which computing the device's identity would otherwise hold up.
constexpr std::chrono::milliseconds kDnsHookInfoDelay{5000};

using SearchEngineFactory = IKSearchEngine *(QObject *parent);

SearchEngineFactory *loadSearchEngineFactory()
{
    KPluginManager *plugins = KPluginManager::getInstance();
    if (!plugins)
        return nullptr;
    const QString folder = plugins->getPluginPath(QStringLiteral("tamlofind"), /*localFirst=*/true);
    const auto module = tavorin::platform::Module::load(folder + QLatin1String("/tamlofindclient.dll"));
    return module ? module->resolve<SearchEngineFactory>("CreateKTamlofindHelper") : nullptr;
}

} // namespace

/// The services are children of the application.
class KCoreApplicationPrivate
{
public:
    QString productName;
    WId nativeDialog = 0;
    KCacheFileManager *cacheFileManager = nullptr;
    KWatchDogCore *watchDog = nullptr;
    KThreadTiming *threadTiming = nullptr;
    KDcInfoC *dcInfo = nullptr;
    zrt::KAppTranslators *translators = nullptr;
    tavorin::KAsyncScheduler *scheduler = nullptr;
};

// Qt::AA_ShareOpenGLContexts stays off: it makes every process load the OpenGL driver as it starts, which, with Mesa's
// software driver, takes a bare application from 23 to 81 MiB and almost four times as long. A module that needs the
// shared context makes it when it is loaded.
KCoreApplication::KCoreApplication(int &argc, char **argv, const QString &appName, const QString &productName,
                                   const QString &productVersion)
    : QApplication(argc, argv)
    , d(std::make_unique<KCoreApplicationPrivate>())
{
    zrt::init(kOrganization, productName, productVersion, appName);
    setOrganizationDomain(QString::fromStdString(tavorin::deployment::value("Maker/Domain")));
    setOrganizationName(kOrganization);
    setProductName(productName);
    setProductVersion(productVersion);
    setApplicationName(appName);
    // Now that the log has its name: a damaged configuration otherwise turns the product into another one unheard.
    zrt::configs::warnOfConfigurationDamage();

    // Before any service can open one of the files that an update had to leave for the next start.
    tavorin::platform::pending::replay();

    d->cacheFileManager = new KCacheFileManager(this);
    d->watchDog = new KWatchDogCore(this);
    d->threadTiming = new KThreadTiming(this);
    d->dcInfo = new KDcInfoC(this);
}

KCoreApplication::~KCoreApplication()
{
    // Plug-in work and tasks use the runtime and the services, so they end first.
    if (auto *plugins = findChild<KPluginManager *>(QString(), Qt::FindDirectChildrenOnly))
        plugins->term();
    stopAsyncScheduler();
    zrt::clear();
}

KCoreApplication *KCoreApplication::instance()
{
    return qobject_cast<KCoreApplication *>(QCoreApplication::instance());
}

QString KCoreApplication::productName() const
{
    return d->productName;
}

void KCoreApplication::setProductName(const QString &name)
{
    d->productName = name;
}

QString KCoreApplication::productVersion() const
{
    return applicationVersion();
}

void KCoreApplication::setProductVersion(const QString &version)
{
    setApplicationVersion(version);
}

KCacheFileManager *KCoreApplication::getCacheFileManager() const
{
    return d->cacheFileManager;
}

KWatchDogCore *KCoreApplication::getWatchDogCore() const
{
    return d->watchDog;
}

KThreadTiming *KCoreApplication::getThreadTiming() const
{
    return d->threadTiming;
}

KDcInfoC *KCoreApplication::getDcInfo() const
{
    return d->dcInfo;
}

zrt::KAppTranslators *KCoreApplication::translator()
{
    if (!d->translators)
        d->translators = new zrt::KAppTranslators(this);
    return d->translators;
}

KPluginManager *KCoreApplication::getPluginMgr()
{
    return KPluginManager::getInstance();
}

KAppMgr *KCoreApplication::getAppMgr()
{
    return KAppMgr::getInstance();
}

KUserSpecialService *KCoreApplication::getKUserSpecialService()
{
    return KUserSpecialService::instance();
}

void KCoreApplication::showFullPackageNotice()
{
    tavorin::KLiteVersionHelper::showNeedUpateFullPackMsgBox(activeWindow(), /*startUpdater=*/false);
}

tavorin::KAsyncScheduler *KCoreApplication::asyncScheduler()
{
    if (!d->scheduler) {
        d->scheduler = new tavorin::KAsyncScheduler(this);
        d->scheduler->startAsGlobalOne();
    }
    return d->scheduler;
}

void KCoreApplication::stopAsyncScheduler()
{
    if (d->scheduler)
        d->scheduler->stop();
}

void KCoreApplication::setupDnsHook()
{
    TAVORIN_PERF_SCOPE("KCoreApplication::setupDnsHook");
    // Only kind 0: the kind changes nothing, so a client of kind 1 under the same key would send the same query
    // again, probe the same addresses again and count every dirty address twice.
    bestDnsBindHelper0()->guardedInit(QString::fromLatin1(kDnsHookKey));
    QTimer::singleShot(kDnsHookInfoDelay, this, &KCoreApplication::_onDelayInitDnsHookInfoCollectParam);
}

void KCoreApplication::_onDelayInitDnsHookInfoCollectParam()
{
    const QString version = KDcInfoCDetail::getVersion();
    const QString mc = KDcInfoCDetail::getMC();
    const QString hdid = KDcInfoCDetail::getHdid();
    const QString uuid = KDcInfoCDetail::getUuid();
    const QString guid = KDcInfoCDetail::getGuid();
    superIpMgrInfoCollector()->setInfoCollectParam(applicationName(), guid, uuid, hdid, mc, version);
}

WId KCoreApplication::currentNativeDialog() const
{
    return d->nativeDialog;
}

void KCoreApplication::setCurrentNativeDialog(WId window)
{
    d->nativeDialog = window;
}

bool KCoreApplication::setupTranslators(const QStringList &modules)
{
    TAVORIN_PERF_SCOPE("KCoreApplication::setupTranslators");
    return translator()->setup(modules);
}

KCloudSvrProxy *KCoreApplication::cloudService()
{
    return nullptr;
}

KClientSvrProxy *KCoreApplication::clientService()
{
    return nullptr;
}

IKSearchEngine *KCoreApplication::createSearchEngine(QObject *parent)
{
    // A failure is not remembered: asking for the plug-in starts its download.
    static SearchEngineFactory *factory = nullptr;
    if (!factory)
        factory = loadSearchEngineFactory();
    return factory ? factory(parent) : nullptr;
}

IKAppIdleSvr *KCoreApplication::idleSvr()
{
    return nullptr;
}

KRecentFileProxy *KCoreApplication::recentFileProxy()
{
    return nullptr;
}

bool KCoreApplication::setAppUserModel(const KAppUserModelInfo &)
{
    return false;
}

QRect KCoreApplication::dpiAwareAutoSpeculatedRect(const QRect &rect, QWidget *)
{
    return rect;
}

#include "moc_KCoreApplication.cpp"
