#include "KDcInfoC.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/diag/usage/UsageSdk_p.h>
#include <tavorin/platform/registry/Registry.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <mutex>

using tavorin::UsageSdk;
using namespace tavorin::platform;

namespace {

constexpr char kApplicationProperty[] = "__tavorin_kdcinfoc__";
constexpr char kFirstStartTime[] = "firstStartTime";
constexpr char kStartType[] = "1";

std::atomic<KDcInfoC *> currentBridge = nullptr;

QString getUserID()
{
    if (KCloudSvrProxy *cloud = tavorin::hostCloudService()) {
        if (const QString id = cloud->queryLoginInfo("userID").toString(); !id.isEmpty())
            return id;
    }
    const RegistryKey userInfo(RegistryRoot::CurrentUser, R"(Software\Fennick\qpxcloud\userinfo)");
    return QString::fromStdString(userInfo.text("userid").value_or(std::string()));
}

bool claimFirstStart()
{
    KCommonSettings settings;
    const QDateTime firstStart = settings.value(kFirstStartTime).toDateTime();
    const bool isFirst = !firstStart.isValid()
        || (settings.value("InstallType").toString() == "install"
            && firstStart < settings.value("InstallTime").toDateTime());
    if (isFirst)
        settings.setValue(kFirstStartTime, QDateTime::currentDateTime());
    return isFirst;
}

template<typename Map>
void postCommonEvent(const UsageSdk &sdk, const QString &event, const Map &values, uint first, uint second)
{
    if (!sdk.sendCommonEvent)
        return;
    if (values.isEmpty()) {
        sdk.sendCommonEvent(event.utf16(), nullptr, first, second);
        return;
    }
    if (const UsageSdk::Data data = sdk.newData({values.keyValueBegin(), values.keyValueEnd()}))
        sdk.sendCommonEvent(event.utf16(), data.get(), first, second);
}

} // namespace

class KDcInfoCPrivate
{
public:
    enum class State { Unpolished, Polishing, Polished };

    /// Changes only while the state is Polishing.
    UsageSdk sdk;
    std::atomic<State> state = State::Unpolished;
    /// Recursive, because the host's hooks and the SDK may themselves post while the SDK is set up.
    std::recursive_mutex polishMutex;
    QElapsedTimer age;
};

KDcInfoC::KDcInfoC(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<KDcInfoCPrivate>())
{
    d->age.start();
    parent->setProperty(kApplicationProperty, QVariant::fromValue<QObject *>(this));
    currentBridge = this;
}

KDcInfoC::~KDcInfoC()
{
    TAVORIN_PERF_SCOPE("KDcInfoC::~KDcInfoC");
    currentBridge = nullptr;
    const std::scoped_lock lock(d->polishMutex);
    if (d->sdk.uninit)
        d->sdk.uninit();
    d->sdk.unloadLibrary();
}

KDcInfoC *KDcInfoC::instance()
{
    return currentBridge;
}

void KDcInfoC::ensurePolished()
{
    TAVORIN_PERF_SCOPE("KDcInfoC::ensurePolished");
    using State = KDcInfoCPrivate::State;
    if (d->state == State::Polished)
        return;
    const std::scoped_lock lock(d->polishMutex);
    if (d->state != State::Unpolished)
        return;

    d->state = State::Polishing;
    d->sdk.loadLibrary();
    if (d->sdk.init) {
        const UsageSdk::Data header = d->sdk.newCustomHeaderHandle();
        d->sdk.initialise(header.get(), getUserID());
    }
    d->state = State::Polished;

    if (thread() == QThread::currentThread()) {
        followCloudAccount();
        return;
    }
    // This thread could not ask the cloud service, so the SDK has the id from the registry for now.
    QMetaObject::invokeMethod(this, [this] {
        followCloudAccount();
        if (tavorin::hostCloudService())
            onUpdateUserID();
    });
}

bool KDcInfoC::isPolished() const
{
    return d->state != KDcInfoCPrivate::State::Unpolished;
}

bool KDcInfoC::checkLoadLibState() const
{
    const std::scoped_lock lock(d->polishMutex);
    return d->sdk.module.has_value();
}

void KDcInfoC::postGeneralEvent(const QString &event, const QHash<QString, QString> &values, uint first, uint second)
{
    TAVORIN_PERF_SCOPE("KDcInfoC::postGeneralEvent");
    ensurePolished();
    postCommonEvent(d->sdk, event, values, first, second);
}

void KDcInfoC::postGeneralEvent(const QString &event, const QMap<QString, QString> &values, uint first, uint second)
{
    TAVORIN_PERF_SCOPE("KDcInfoC::postGeneralEvent");
    ensurePolished();
    postCommonEvent(d->sdk, event, values, first, second);
}

void KDcInfoC::postCountEvent(const QString &event, uint first, uint second, uint third)
{
    TAVORIN_PERF_SCOPE("KDcInfoC::postCountEvent");
    ensurePolished();
    if (d->sdk.sendCountEvent)
        d->sdk.sendCountEvent(event.utf16(), first, second, third);
}

void KDcInfoC::postAppStartEvent(int first, int second)
{
    TAVORIN_PERF_SCOPE("KDcInfoC::postAppStartEvent");
    ensurePolished();
    if (d->sdk.sendAppStart)
        d->sdk.sendAppStart(isFirstStartApp(), QString(kStartType).utf16(), first, second);
}

void KDcInfoC::postAppEndEvent(uint first, int second)
{
    TAVORIN_PERF_SCOPE("KDcInfoC::postAppEndEvent");
    ensurePolished();
    if (d->sdk.sendAppEnd)
        d->sdk.sendAppEnd(d->age.elapsed(), first, second);
}

bool KDcInfoC::checkABTestTagExist(const QString &tag)
{
    ensurePolished();
    return d->sdk.checkABTestTagExist && d->sdk.checkABTestTagExist(tag.utf16());
}

bool KDcInfoC::setInfocCallback(DcInfocCallback callback)
{
    const std::scoped_lock lock(d->polishMutex);
    static const bool isRegistered = [&] {
        if (!d->sdk.setInfocCallback)
            return false;
        d->sdk.setInfocCallback(callback);
        return true;
    }();
    return isRegistered;
}

bool KDcInfoC::isFirstStartApp()
{
    static const bool isFirst = claimFirstStart();
    return isFirst;
}

void KDcInfoC::onUpdateUserID()
{
    ensurePolished();
    if (d->sdk.updateAccountId)
        d->sdk.updateAccountId(getUserID().utf16());
}

void KDcInfoC::postEventMethod(const QString &event, const QVariantMap &values)
{
    QMap<QString, QString> texts;
    for (auto value = values.begin(); value != values.end(); ++value)
        texts.insert(value.key(), value->toString());
    postGeneralEvent(event, texts, 0, 0);
}

void KDcInfoC::followCloudAccount()
{
    const KCloudSvrProxy *cloud = tavorin::hostCloudService();
    if (!cloud)
        return;
    connect(cloud, &KCloudSvrProxy::initFinished, this, &KDcInfoC::onUpdateUserID);
    connect(cloud, &KCloudSvrProxy::userInfoChange, this, &KDcInfoC::onUpdateUserID);
    connect(cloud, &KCloudSvrProxy::logincancel, this, &KDcInfoC::onUpdateUserID);
    connect(cloud, &KCloudSvrProxy::disconnected, this, &KDcInfoC::onUpdateUserID);
}

#include "moc_KDcInfoC.cpp"
