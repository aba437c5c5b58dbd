#include "SuperIpMgrInfoCollector.h"

namespace {

constexpr char kQueryTemplate[] = "dm=%1&action=%2&p0=%3|%4|%5&p1=%6&p2=%7&p3=%8";
constexpr char kReportDomain[] = "/qpx/client/info";
constexpr char kReportAction[] = "dns_hook";
/// p0 to p3 hold the facts; the event's texts follow them.
constexpr int kFactFields = 4;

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

SuperIpMgrInfoCollector::SuperIpMgrInfoCollector() = default;

void SuperIpMgrInfoCollector::setInfoCollectParam(const QString &appName, const QString &guid, const QString &uuid,
                                                  const QString &deviceId, const QString &mc, const QString &version)
{
    m_appName = appName;
    m_guid = guid;
    m_uuid = uuid;
    m_deviceId = deviceId;
    m_mc = withoutLeadingZeros(mc);
    m_version = version;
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

SuperIpMgrInfoCollector *superIpMgrInfoCollector()
{
    static SuperIpMgrInfoCollector collector;
    return &collector;
}

#include "moc_SuperIpMgrInfoCollector.cpp"
