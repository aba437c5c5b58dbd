#pragma once

#include <tavorin/Export.h>

#include <QRunnable>
#include <QString>
#include <QStringList>

/// Probes a host's candidate addresses on the global thread pool and pins the first that takes a TCP connection on
/// port 80: it becomes the host's "bestIp" under the HTTP-DNS client's registry key and its entry in the resolver
/// map. Each address that does not answer within three seconds is reported as "IpNotAccessable", the winner as
/// "bestIpHooked". Empty candidates are skipped; a text that is no IPv4 address of one host (0.0.0.0, a broadcast or
/// multicast address, IPv6) is reported as not answering, since only such an address can be pinned.
namespace tavorin::dns {

/// Probes one candidate; true when it takes a connection.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool probeAddress(const QString &host, const QString &candidate);
/// Records, reports and pins `winner` for `host`.
TAVORIN_AUTOTEST_EXPORT void pinBestIp(const QString &settingsKey, const QString &host, const QString &winner,
                                       bool cacheForADay);

} // namespace tavorin::dns

/// The candidates in their order: an HTTP-DNS answer, or a cached best address. With `retry`, a host without any
/// answering candidate gets a forced HTTP-DNS query.
class TAVORIN_AUTOTEST_EXPORT KRunnableCheckIpConnectivity : public QRunnable
{
public:
    KRunnableCheckIpConnectivity(const QString &host, const QStringList &candidates, bool retry,
                                 const QString &settingsKey);
    ~KRunnableCheckIpConnectivity() override;

    void run() override;

private:
    const QString m_host;
    const QStringList m_candidates;
    const bool m_retry;
    const QString m_settingsKey;
};

/// The genuine addresses of the local list, in random order. The winner is cached for a day.
class TAVORIN_AUTOTEST_EXPORT KRunnableCheckIpConnectivity_LocalIpList : public QRunnable
{
public:
    KRunnableCheckIpConnectivity_LocalIpList(const QString &host, const QStringList &candidates,
                                             const QString &settingsKey);
    ~KRunnableCheckIpConnectivity_LocalIpList() override;

    void run() override;

private:
    const QString m_host;
    QStringList m_candidates;
    const QString m_settingsKey;
};
