// The HTTP-DNS half of KxBestDnsBindHelper: the cache, the one query, its answer and the probes that follow.

#include "KxBestDnsBindHelper.h"

#include <tavorin/comm/dns/DnsHookEvents.h>
#include <tavorin/comm/dns/HttpDnsProtocol_p.h>
#include <tavorin/comm/dns/KRunnableCheckIpConnectivity_p.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/config/Product.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QThreadPool>

using namespace tavorin::dns;
using tavorin::platform::RegistrySettings;

namespace {

constexpr char kServiceSetting[] = "HttpDnsServer";
constexpr char kServicePath[] = "/httpdns/v1";
constexpr char kHostProperty[] = "rawHost";
constexpr char kOk[] = "ok";
constexpr int kMsPerSecond = 1000;

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

} // namespace

bool KxBestDnsBindHelper::needHttpDnsQuery(const QString &host)
{
    try {
        RegistrySettings settings(m_settingsKey);
        settings.beginGroup(host);
        const qint64 ttl = settings.value(QStringLiteral("ttl"), 0).toLongLong();
        const qint64 updated = settings.value(QStringLiteral("ttlLastUpdate"), 0).toLongLong();
        const QString bestIp = settings.value(QStringLiteral("bestIp")).toString();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // A time in the future means a clock that was set back: the cache cannot be judged.
        if (now < updated || (now - updated) / kMsPerSecond > ttl || bestIp.isEmpty())
            return true;
        probeAddresses(host, {bestIp}, /*retry=*/true);
        return false;
    } catch (...) {
        return false;
    }
}

void KxBestDnsBindHelper::requestHttpDns(const QString &host, bool force)
{
    if (!force && !needHttpDnsQuery(host))
        return;
    applyHttpDnsResult(host);
    int issued = Clear;
    // One query for the life of the client: its answer covers every host of the list.
    if (m_requestIssued.compare_exchange_strong(issued, Set))
        sendHttpDnsQuery(host);
}

void KxBestDnsBindHelper::sendHttpDnsQuery(const QString &host)
{
    const QString service = zrt::product::serverUrl(text(kServiceSetting));
    if (service.isEmpty()) {
        // Without a service nothing is sent, and the hosts fall back on their local lists as if it were down.
        m_replyGood = Clear;
        m_replyReceived = Set;
        applyPendingResults();
        return;
    }

    const HttpDnsQuery query = makeHttpDnsQuery(queriedHosts(), QDateTime::currentDateTime(), deployedCredentials());
    QUrl url(service);
    url.setPath(text(kServicePath));
    QNetworkRequest request(url);
    request.setRawHeader("Content-MD5", query.contentMd5);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kHttpDnsContentType));
    request.setHeader(QNetworkRequest::ContentLengthHeader, query.body.size());
    request.setRawHeader("Date", query.date);
    request.setRawHeader("Authorization", query.authorization);

    reportDnsHookEvent(host, QStringLiteral("httpDnsStart"), {});
    m_replyReceived = Clear;
    m_replyGood = Clear;
    if (!m_network) {
        // A child of the application, since the client outlives it.
        QObject *owner = QCoreApplication::instance();
        m_network = new QNetworkAccessManager(owner ? owner : this);
        m_network->setProxy(QNetworkProxy::NoProxy);
        connect(m_network, &QNetworkAccessManager::finished, this, &KxBestDnsBindHelper::_onHttpDNSReply);
    }
    QNetworkReply *reply = m_network->post(request, query.body);
    reply->setProperty(kHostProperty, host);
}

void KxBestDnsBindHelper::_onHttpDNSReply(QNetworkReply *reply)
{
    reply->deleteLater();
    const QString host = reply->property(kHostProperty).toString();
    if (reply->error() != QNetworkReply::NoError) {
        m_replyGood = Clear;
        reportDnsHookEvent(host, QStringLiteral("httpDnsFail"), reply->errorString());
    } else {
        m_replyGood = Set;
        // A refusal by the service completes nothing: the hosts wait for a query that never comes.
        if (!readReply(host, reply))
            return;
    }
    m_replyReceived = Set;
    applyPendingResults();
}

bool KxBestDnsBindHelper::readReply(const QString &host, QNetworkReply *reply)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
    QByteArray sign;
    QByteArray list;
    if (error.error != QJsonParseError::NoError) {
        reportDnsHookEvent(host, QStringLiteral("httpDnsJsonParseError"), {});
    } else if (document.isObject()) {
        const QJsonObject answer = document.object();
        if (answer.value(QLatin1String("result")).toString(QStringLiteral("wrong")) != QLatin1String(kOk))
            return false;
        if (const QJsonValue data = answer.value(QLatin1String("data")); data.isObject()) {
            list = QByteArray::fromBase64(data[QLatin1String("list")].toString().toLatin1());
            sign = QByteArray::fromBase64(data[QLatin1String("sign")].toString().toLatin1());
        }
    }

    const std::optional<QList<HttpDnsEntry>> entries =
        parseHostList(decipherHostList(sign, list, deployedCredentials().privateKey));
    if (!entries)
        reportDnsHookEvent(host, QStringLiteral("httpDnsJsonParseError"), {});
    for (const HttpDnsEntry &entry : entries.value_or(QList<HttpDnsEntry>{}))
        m_results.insert(entry.domain, {entry.addresses, entry.ttl});
    reportDnsHookEvent(host, QLatin1String(m_results.isEmpty() ? "httpDnsReplyEmpty" : "httpDnsSuccess"), {});
    return true;
}

void KxBestDnsBindHelper::applyHttpDnsResult(const QString &host)
{
    if (m_replyReceived.load() == Clear) {
        m_waiting.insert(host);
        return;
    }
    if (m_replyGood.load() == Clear) {
        m_waiting.remove(host);
        probeLocalIpList(host);
        return;
    }
    const auto result = m_results.constFind(host);
    if (result == m_results.cend())
        return;
    m_waiting.remove(host);
    const auto &[addresses, ttl] = *result;
    if (addresses.isEmpty())
        return;
    {
        RegistrySettings settings(m_settingsKey);
        settings.beginGroup(host);
        settings.setValue(QStringLiteral("ttl"), ttl);
        settings.setValue(QStringLiteral("ttlLastUpdate"), QDateTime::currentMSecsSinceEpoch());
        settings.setValue(QStringLiteral("bestIp"), addresses.first());
    }
    probeAddresses(host, addresses, /*retry=*/false);
}

void KxBestDnsBindHelper::applyPendingResults()
{
    const QSet<QString> waiting = m_waiting;
    for (const QString &host : waiting)
        applyHttpDnsResult(host);
}

void KxBestDnsBindHelper::probeAddresses(const QString &host, const QStringList &addresses, bool retry)
{
    QThreadPool::globalInstance()->start(new KRunnableCheckIpConnectivity(host, addresses, retry, m_settingsKey));
}

void KxBestDnsBindHelper::probeLocalIpList(const QString &host)
{
    if (!RegistrySettings(m_settingsKey)
             .value(QStringLiteral("enableDirectUseLocalIpList"), QStringLiteral("1"))
             .toBool())
        return;
    QThreadPool::globalInstance()->start(
        new KRunnableCheckIpConnectivity_LocalIpList(host, m_localIpList.value(host), m_settingsKey));
}
