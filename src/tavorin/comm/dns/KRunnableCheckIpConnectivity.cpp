#include "KRunnableCheckIpConnectivity_p.h"

#include <tavorin/comm/dns/DnsHookEvents.h>
#include <tavorin/comm/dns/KDnsResolverHook.h>
#include <tavorin/comm/dns/KxBestDnsBindHelper.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QtEndian>

namespace tavorin::dns {
namespace {

constexpr quint16 kProbePort = 80;
constexpr int kProbeTimeoutMs = 3000;
constexpr char kLocalListTtl[] = "86400";

} // namespace

bool probeAddress(const QString &host, const QString &candidate)
{
    if (candidate.isEmpty())
        return false;
    // Only an IPv4 address of one host can be pinned: anything else would become 0.0.0.0, which the resolver map
    // refuses, and a connection to 0.0.0.0 itself reaches this machine.
    QHostAddress address;
    if (!address.setAddress(candidate) || address.protocol() != QAbstractSocket::IPv4Protocol
        || address == QHostAddress(QHostAddress::AnyIPv4) || address.isBroadcast() || address.isMulticast()) {
        postDnsHookEvent(host, QStringLiteral("IpNotAccessable"), candidate);
        return false;
    }
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(address, kProbePort, QIODevice::ReadOnly);
    if (socket.waitForConnected(kProbeTimeoutMs))
        return true;
    postDnsHookEvent(host, QStringLiteral("IpNotAccessable"), candidate);
    return false;
}

void pinBestIp(const QString &settingsKey, const QString &host, const QString &winner, bool cacheForADay)
{
    {
        platform::RegistrySettings settings(settingsKey);
        settings.beginGroup(host);
        settings.setValue(QStringLiteral("bestIp"), winner);
        if (cacheForADay) {
            settings.setValue(QStringLiteral("ttl"), QLatin1String(kLocalListTtl));
            settings.setValue(QStringLiteral("ttlLastUpdate"), QDateTime::currentMSecsSinceEpoch());
        }
    }
    postDnsHookEvent(host, QStringLiteral("bestIpHooked"), winner);

    const quint32 ipv4 = qToBigEndian(QHostAddress(winner).toIPv4Address());
    krpt_DeleteFromDnsResolverMap(host);
    krpt_AddtoDnsResolverMap(host, ipv4);
    // Qt keeps the answers of its lookups for a minute; a blocking lookup replaces the one kept for this host.
    QHostInfo::fromName(host);
}

} // namespace tavorin::dns

using namespace tavorin::dns;

KRunnableCheckIpConnectivity::KRunnableCheckIpConnectivity(const QString &host, const QStringList &candidates,
                                                           bool retry, const QString &settingsKey)
    : m_host(host)
    , m_candidates(candidates)
    , m_retry(retry)
    , m_settingsKey(settingsKey)
{
}

KRunnableCheckIpConnectivity::~KRunnableCheckIpConnectivity() = default;

void KRunnableCheckIpConnectivity::run()
{
    for (const QString &candidate : m_candidates) {
        if (probeAddress(m_host, candidate)) {
            pinBestIp(m_settingsKey, m_host, candidate, /*cacheForADay=*/false);
            return;
        }
    }
    if (m_retry)
        QCoreApplication::postEvent(bestDnsBindHelper0(), new KDnsHookEvent_StartHttpDns(m_host, /*force=*/true));
}

KRunnableCheckIpConnectivity_LocalIpList::KRunnableCheckIpConnectivity_LocalIpList(const QString &host,
                                                                                   const QStringList &candidates,
                                                                                   const QString &settingsKey)
    : m_host(host)
    , m_candidates(candidates)
    , m_settingsKey(settingsKey)
{
}

KRunnableCheckIpConnectivity_LocalIpList::~KRunnableCheckIpConnectivity_LocalIpList() = default;

void KRunnableCheckIpConnectivity_LocalIpList::run()
{
    while (!m_candidates.isEmpty()) {
        const QString candidate = m_candidates.takeAt(QRandomGenerator::global()->bounded(m_candidates.size()));
        if (probeAddress(m_host, candidate)) {
            pinBestIp(m_settingsKey, m_host, candidate, /*cacheForADay=*/true);
            return;
        }
    }
}
