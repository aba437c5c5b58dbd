#include "DnsHookEvents.h"

#include <tavorin/comm/dns/KxBestDnsBindHelper.h>
#include <tavorin/comm/dns/SuperIpMgrInfoCollector.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QCoreApplication>

#include <array>

namespace {

/// Name resolution of the hosts that files are downloaded from is not reported: there would be too much of it.
constexpr std::array kUnreportedHostKeys = {
    "DnsReports/CdnDownloadHost",
    "DnsReports/TemplateDownloadHost",
    "DnsReports/PluginDownloadHost",
};

struct EventTypes
{
    QEvent::Type sendInfo;
    QEvent::Type startHttpDns;
};

const EventTypes &eventTypes()
{
    static const EventTypes types{QEvent::Type(QEvent::registerEventType()), QEvent::Type(QEvent::registerEventType())};
    return types;
}

/// Both types are taken while the library loads, in this order, so that their numbers do not depend on which one a
/// process happens to use first.
[[maybe_unused]] const EventTypes &kTypesAtLoad = eventTypes();

bool isUnreported(const QString &host)
{
    static const QStringList hosts = [] {
        QStringList names;
        for (const char *key : kUnreportedHostKeys) {
            if (const std::string name = tavorin::deployment::value(key); !name.empty())
                names += QString::fromStdString(name);
        }
        return names;
    }();
    return hosts.contains(host);
}

} // namespace

KDnsHookEvent_SendInfo::KDnsHookEvent_SendInfo(const QString &host, const QString &action, const QString &extra)
    : QEvent(eventType())
    , host(host)
    , action(action)
    , extra(extra)
{
}

QEvent::Type KDnsHookEvent_SendInfo::eventType()
{
    return eventTypes().sendInfo;
}

KDnsHookEvent_StartHttpDns::KDnsHookEvent_StartHttpDns(const QString &host, bool force)
    : QEvent(eventType())
    , host(host)
    , force(force)
{
}

QEvent::Type KDnsHookEvent_StartHttpDns::eventType()
{
    return eventTypes().startHttpDns;
}

void reportDnsHookEvent(const QString &host, const QString &action, const QString &extra)
{
    if (isUnreported(host))
        return;
    QStringList texts;
    for (const QString &text : {host, action, extra}) {
        if (!text.isEmpty())
            texts += text;
    }
    superIpMgrInfoCollector()->report(texts);
}

void postDnsHookEvent(const QString &host, const QString &action, const QString &extra)
{
    QCoreApplication::postEvent(bestDnsBindHelper0(), new KDnsHookEvent_SendInfo(host, action, extra));
}
