#include "KxBestDnsBindHelper.h"

#include <tavorin/comm/dns/DnsHookEvents.h>
#include <tavorin/comm/dns/KDnsResolverHook.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/KConfigsReader.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QSettings>

using tavorin::platform::RegistrySettings;

namespace {

constexpr char kEnableValue[] = "enable";
constexpr char kEnabledByDefault[] = "1";
constexpr char kCommonHostsGroup[] = "otherCommonHost";
constexpr char kPluginGroup[] = "kdns";
constexpr char kPluginName[] = "kdns";
constexpr char kListFile[] = "cfg/gipl.dat";

/// The values of "directUseHttpDns".
enum DirectUse : int {
    AskSystemFirst = 0,
    StraightToHttpDns = 1,
    LeaveAlone = 2,
};

bool isFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

QVariant storedValue(const QSettings &file, const QString &name)
{
    return zrt::KCryptConfigsReader::decryptValues(file.value(zrt::KCryptConfigsReader::encryptName(name)));
}

} // namespace

KxBestDnsBindHelper::KxBestDnsBindHelper(quint8 kind)
    : m_kind(kind)
{
    // Probes may make it from the pool; the client belongs to the GUI thread all the same.
    if (QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

KxBestDnsBindHelper::~KxBestDnsBindHelper() = default;

void KxBestDnsBindHelper::guardedInit(const QString &regPath)
{
    // Name resolution must go on whatever the set-up meets, so nothing that it throws may leave here.
    try {
        m_settingsKey = regPath;
        m_enabled = RegistrySettings(regPath).value(kEnableValue, kEnabledByDefault).toBool();
        if (m_enabled) {
            loadLocalIpConfig();
            resolveAllHosts();
        }

        QCoreApplication *application = QCoreApplication::instance();
        if (application)
            connect(application, &QCoreApplication::aboutToQuit, this, &KxBestDnsBindHelper::_onAboutQuit,
                    Qt::UniqueConnection);
        KPluginManager *plugins = application ? KPluginManager::getInstance() : nullptr;
        if (!plugins || plugins->loaded())
            _onPluginMgrLoadFinished();
        else
            connect(plugins, &KPluginManager::loadFinished, this, &KxBestDnsBindHelper::_onPluginMgrLoadFinished,
                    Qt::UniqueConnection);
    } catch (...) {
    }
}

void KxBestDnsBindHelper::_onPluginMgrLoadFinished()
{
    KPluginManager *plugins = QCoreApplication::instance() ? KPluginManager::getInstance() : nullptr;
    QString folder;
    if (!plugins || !plugins->loaded() || !zrt::hasPlugin(QLatin1String(kPluginName), folder) || folder.isEmpty())
        return;
    // For the next start, which reads the list before the plug-ins are known.
    RegistrySettings settings(m_settingsKey);
    settings.beginGroup(QLatin1String(kPluginGroup));
    settings.setValue(QStringLiteral("version"), zrt::info::version());
    settings.setValue(QStringLiteral("lookpath"), folder);
}

void KxBestDnsBindHelper::loadLocalIpConfig()
{
    RegistrySettings settings(m_settingsKey);
    settings.beginGroup(QLatin1String(kPluginGroup));
    QString path;
    if (settings.value(QStringLiteral("version")).toString() == zrt::info::version()) {
        const QString folder =
            tavorin::platform::withForwardSlashes(settings.value(QStringLiteral("lookpath")).toString());
        path = folder + u'/' + QLatin1String(kListFile);
    }
    if (!isFile(path)) {
        path = zrt::dirs::office() + QStringLiteral("/addons/%1/").arg(QLatin1String(kPluginName))
            + QLatin1String(kListFile);
        if (!isFile(path))
            return;
    }

    QMap<QString, QStringList> addresses;
    QMap<QString, int> directUse;
    QSettings file(path, QSettings::IniFormat);
    const QStringList hosts = file.childGroups();
    for (const QString &host : hosts) {
        file.beginGroup(host);
        if (const int direct = storedValue(file, QStringLiteral("directUseHttpDns")).toInt(); direct != AskSystemFirst)
            directUse.insert(host, direct);
        QStringList &genuine = addresses[host];
        const int keys = int(file.childKeys().size());
        for (int i = 1; i <= keys; ++i) {
            const QString address = storedValue(file, QStringLiteral("ip%1").arg(i)).toString();
            if (!address.isEmpty())
                genuine += address;
        }
        file.endGroup();
    }
    m_localIpList = addresses;
    m_directUse = directUse;
}

QStringList KxBestDnsBindHelper::queriedHosts() const
{
    QStringList hosts = m_localIpList.keys();
    hosts.removeAll(QLatin1String(kCommonHostsGroup));
    return hosts;
}

void KxBestDnsBindHelper::resolveAllHosts()
{
    const QStringList hosts = queriedHosts();
    for (const QString &host : hosts)
        resolveHost(host);
}

void KxBestDnsBindHelper::resolveHost(const QString &host)
{
    const int direct = m_directUse.value(host, AskSystemFirst);
    if (direct == LeaveAlone)
        return;
    // The system's own answer is what is judged, not our pin.
    krpt_DeleteFromDnsResolverMap(host);
    if (direct == StraightToHttpDns) {
        requestHttpDns(host, /*force=*/false);
        RegistrySettings settings(m_settingsKey);
        settings.beginGroup(host);
        settings.remove(QStringLiteral("useDefaultDnsIp"));
        return;
    }
    QHostInfo::lookupHost(host, this, &KxBestDnsBindHelper::_onLookupHost);
}

bool KxBestDnsBindHelper::isGenuineIp(const QString &host, const QString &ip) const
{
    return !ip.isEmpty()
        && (m_localIpList.value(host).contains(ip)
            || m_localIpList.value(QLatin1String(kCommonHostsGroup)).contains(ip));
}

void KxBestDnsBindHelper::_onLookupHost(const QHostInfo &info)
{
    const QString host = info.hostName();
    const QString genuineKey = QStringLiteral("useDefaultDnsIp");
    RegistrySettings settings(m_settingsKey);
    settings.beginGroup(host);
    bool anyGenuine = false;
    bool anyDirty = false;
    const QList<QHostAddress> addresses = info.addresses();
    for (const QHostAddress &address : addresses) {
        const QString text = address.toString();
        if (isGenuineIp(host, text)) {
            settings.setValue(genuineKey, text);
            anyGenuine = true;
            continue;
        }
        anyDirty = true;
        settings.setValue(QStringLiteral("currentDirtyIp"), text);
        settings.setValue(text, settings.value(text, QStringLiteral("0")).toInt() + 1);
        if (settings.contains(genuineKey))
            settings.remove(genuineKey);
        reportDnsHookEvent(host, QStringLiteral("dirtyIp"), text);
    }
    if (anyGenuine && anyDirty)
        reportDnsHookEvent(host, QStringLiteral("genuineIpAndDirtyIp"), {});
    if (anyDirty || addresses.isEmpty())
        requestHttpDns(host, /*force=*/false);
}

bool KxBestDnsBindHelper::event(QEvent *event)
{
    if (event->type() == KDnsHookEvent_StartHttpDns::eventType()) {
        const auto *start = static_cast<KDnsHookEvent_StartHttpDns *>(event);
        requestHttpDns(start->host, start->force);
    } else if (event->type() == KDnsHookEvent_SendInfo::eventType()) {
        const auto *info = static_cast<KDnsHookEvent_SendInfo *>(event);
        reportDnsHookEvent(info->host, info->action, info->extra);
    }
    return QObject::event(event);
}

void KxBestDnsBindHelper::_onAboutQuit()
{
    // Also ends a query in flight. A later one makes a new manager.
    delete m_network;
}

KxBestDnsBindHelper *bestDnsBindHelper0()
{
    static KxBestDnsBindHelper helper(0);
    return &helper;
}

KxBestDnsBindHelper *bestDnsBindHelper1()
{
    static KxBestDnsBindHelper helper(1);
    return &helper;
}

#include "moc_KxBestDnsBindHelper.cpp"
