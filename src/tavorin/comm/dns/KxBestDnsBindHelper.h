#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

class QHostInfo;
class QNetworkAccessManager;
class QNetworkReply;

/// Defends the suite's own host names against wrong DNS answers.
///
/// The hosts and their genuine addresses come from "cfg/gipl.dat" of the plug-in "kdns" (tools/write_gipl.py writes
/// one). Each host is looked up with the system's resolver; when the answer holds an address that the file does not
/// know, or none, the client asks the HTTP-DNS service ("Server/HttpDnsServer") for the hosts' addresses, probes them
/// and pins the first that answers in the process's resolver map (KDnsResolverHook.h). Answers are cached per host in
/// the registry for their time-to-live. When the service cannot be reached, the file's own addresses are probed.
///
/// A client sends at most one query in its life, with all the hosts of the file, and serves every later need from
/// that answer and the cache. docs/security.md says what the query holds.
///
/// A process has two clients, of kind 0 and kind 1, which bestDnsBindHelper0() and bestDnsBindHelper1() hand out;
/// the probes' events go to kind 0. The kind changes nothing else, so KCoreApplication::setupDnsHook() sets up kind 0
/// alone: kind 1 would repeat its query, its probes and its counts. For the GUI thread.
class TAVORIN_EXPORT KxBestDnsBindHelper : public QObject
{
    Q_OBJECT

public:
    /// The kind tells the two instances apart and changes nothing else.
    explicit KxBestDnsBindHelper(quint8 kind);
    ~KxBestDnsBindHelper() override;

    /// Sets the client up under the registry key `regPath`, such as "HKEY_CURRENT_USER\Software\...". Unless its
    /// value "enable" is off ("0", "false", an empty text or 0; absent counts as on), reads the local list and
    /// resolves its hosts. In every case it follows the application's quit and, once the plug-in list is loaded,
    /// records where the plug-in "kdns" lies for the next start. Never throws.
    void guardedInit(const QString &regPath);

    /// Whether the last guardedInit() found "enable" on. False before the first.
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// The kind that the client was made for; postDnsHookEvent() goes to kind 0.
    [[nodiscard]] quint8 kind() const { return m_kind; }

    /// Checks one host of the local list: nothing for "directUseHttpDns" 2, an HTTP-DNS request for 1, else a system
    /// lookup whose answer decides. Its pin is removed first.
    void resolveHost(const QString &host);
    /// Asks HTTP-DNS for `host`, unless its cached answer is still fresh and `force` is false; that answer's address
    /// is then probed again.
    void requestHttpDns(const QString &host, bool force);

protected:
    /// Handles the two events of DnsHookEvents.h: a query to start, and a report to hand on.
    bool event(QEvent *event) override;

private Q_SLOTS:
    void _onLookupHost(const QHostInfo &info);
    void _onHttpDNSReply(QNetworkReply *reply);
    void _onAboutQuit();
    void _onPluginMgrLoadFinished();

private:
    enum Flag : int { Clear = 0, Set = 1 };

    void loadLocalIpConfig();
    void resolveAllHosts();
    [[nodiscard]] QStringList queriedHosts() const;
    [[nodiscard]] bool isGenuineIp(const QString &host, const QString &ip) const;
    [[nodiscard]] bool needHttpDnsQuery(const QString &host);
    void sendHttpDnsQuery(const QString &host);
    /// False when the service refused the query.
    [[nodiscard]] bool readReply(const QString &host, QNetworkReply *reply);
    void applyHttpDnsResult(const QString &host);
    void applyPendingResults();
    void probeAddresses(const QString &host, const QStringList &addresses, bool retry);
    void probeLocalIpList(const QString &host);

    QMap<QString, QStringList> m_localIpList;
    QMap<QString, int> m_directUse;
    QPointer<QNetworkAccessManager> m_network;
    QMap<QString, QPair<QStringList, QString>> m_results;
    QSet<QString> m_waiting;
    std::atomic<int> m_requestIssued{Clear};
    std::atomic<int> m_replyReceived{Clear};
    std::atomic<int> m_replyGood{Clear};
    QString m_settingsKey;
    const quint8 m_kind;
    bool m_enabled = false;
};

/// The process's client of kind 0, made by the first call.
[[nodiscard]] TAVORIN_EXPORT KxBestDnsBindHelper *bestDnsBindHelper0();
/// The process's client of kind 1, made by the first call. It stays idle unless the host sets it up.
[[nodiscard]] TAVORIN_EXPORT KxBestDnsBindHelper *bestDnsBindHelper1();
