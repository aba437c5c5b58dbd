#include "SuperIpMgrInfoCollector.h"

#include <tavorin/runtime/config/ServerInfo.h>
#include <tavorin/runtime/crypto/C64Codec.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(lcDnsReports, "tavorin.dns.reports", QtWarningMsg)

constexpr char kQueryTemplate[] = "dm=%1&action=%2&p0=%3|%4|%5&p1=%6&p2=%7&p3=%8";
constexpr char kReportDomain[] = "/qpx/client/info";
constexpr char kReportAction[] = "dns_hook";
/// p0 to p3 hold the facts; the event's texts follow them.
constexpr int kFactFields = 4;
constexpr char kInfoPath[] = "/qpxv6internet/infos.ads";
constexpr char kInfoQuery[] = "v=D1S1E2&d=";

/// Each part of the dotted number without its leading zeros; a part of zeros alone keeps them.
QString withoutLeadingZeros(const QString &number)
{
    QStringList parts = number.split(u'.');
    for (QString &part : parts) {
        int zeros = 0;
        while (zeros < part.size() && part.at(zeros) == u'0')
            ++zeros;
        if (zeros < part.size())
            part.remove(0, zeros);
    }
    return parts.join(u'.');
}

} // namespace

SuperIpMgrInfoCollector::SuperIpMgrInfoCollector()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The collector may be made by the first report of any thread's event; it belongs to the GUI thread all the same.
    moveToThread(application->thread());
    // A child of the application, so that it is gone before the collector, which lives until the process exits.
    m_network = new QNetworkAccessManager(application);
    m_network->setProxy(QNetworkProxy::NoProxy);
    connect(application, &QCoreApplication::aboutToQuit, this, &SuperIpMgrInfoCollector::_onAboutQuit);
}

SuperIpMgrInfoCollector::~SuperIpMgrInfoCollector() = default;

void SuperIpMgrInfoCollector::setInfoCollectParam(const QString &appName, const QString &guid, const QString &uuid,
                                                  const QString &deviceId, const QString &mc, const QString &version)
{
    m_appName = appName;
    m_guid = guid;
    m_uuid = uuid;
    m_deviceId = deviceId;
    m_mc = withoutLeadingZeros(mc);
    m_version = version;
    m_factsReady.exchange(true);
    for (const QStringList &texts : std::as_const(m_waiting))
        format(texts);
    m_waiting.clear();
}

void SuperIpMgrInfoCollector::report(const QStringList &texts)
{
    if (m_factsReady.load())
        format(texts);
    else
        m_waiting += texts;
}

QString SuperIpMgrInfoCollector::buildDnsHookQuery(const QStringList &texts) const
{
    QString query = QString::fromLatin1(kQueryTemplate)
                        .arg(QLatin1String(kReportDomain), QLatin1String(kReportAction), m_guid, m_deviceId, m_uuid,
                             m_appName, m_version, m_mc);
    for (int i = 0; i < texts.size(); ++i)
        query += QStringLiteral("&p%1=%2").arg(QString::number(kFactFields + i), texts.at(i));
    return query + QStringLiteral("&pnum=%1").arg(kFactFields + texts.size());
}

void SuperIpMgrInfoCollector::format(const QStringList &texts) const
{
    const QString query = buildDnsHookQuery(texts);
    qCDebug(lcDnsReports).noquote() << query;
}

void SuperIpMgrInfoCollector::_onSendInfo(const QString &text)
{
    const QString server = zrt::serverinfo::infoCollectSvr();
    if (!m_network || server.isEmpty())
        return;
    const QByteArray encoded = C64Codec::encode(text.toUtf8());
    QUrl url(server);
    url.setPath(QLatin1String(kInfoPath));
    url.setQuery(QLatin1String(kInfoQuery) + QLatin1String(encoded));
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void SuperIpMgrInfoCollector::_onAboutQuit()
{
    delete m_network;
}

SuperIpMgrInfoCollector *superIpMgrInfoCollector()
{
    static SuperIpMgrInfoCollector collector;
    return &collector;
}

#include "moc_SuperIpMgrInfoCollector.cpp"
