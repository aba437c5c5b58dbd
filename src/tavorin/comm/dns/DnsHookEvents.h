#pragma once

#include <tavorin/Export.h>

#include <QEvent>
#include <QString>

/// What the HTTP-DNS clients and their probes see, as three texts: the host, the action ("dirtyIp", "httpDnsStart",
/// "bestIpHooked" and so on) and an extra text, often an address.
class TAVORIN_EXPORT KDnsHookEvent_SendInfo : public QEvent
{
public:
    /// An event of eventType() with the three texts.
    KDnsHookEvent_SendInfo(const QString &host, const QString &action, const QString &extra);

    /// Registered while the library loads, just before the type of KDnsHookEvent_StartHttpDns.
    [[nodiscard]] static QEvent::Type eventType();

    const QString host; ///< The host that the event is about.
    const QString action; ///< What happened.
    const QString extra; ///< More about it, often an address.
};

/// Asks the HTTP-DNS client that receives it for a query about `host`; with `force`, also while a cached answer is
/// still fresh.
class TAVORIN_EXPORT KDnsHookEvent_StartHttpDns : public QEvent
{
public:
    /// An event of eventType() for `host`.
    KDnsHookEvent_StartHttpDns(const QString &host, bool force);

    /// Registered while the library loads, just after the type of KDnsHookEvent_SendInfo.
    [[nodiscard]] static QEvent::Type eventType();

    const QString host; ///< The host to ask about.
    const bool force; ///< Ask also while a cached answer is fresh.
};

/// Hands an event to the report collector. For the GUI thread. Events about the three download hosts of
/// deployment.ini ("DnsReports/...") are dropped.
TAVORIN_EXPORT void reportDnsHookEvent(const QString &host, const QString &action, const QString &extra);
/// The same from any thread: posts the event to the HTTP-DNS client of kind 0, which reports it.
TAVORIN_EXPORT void postDnsHookEvent(const QString &host, const QString &action, const QString &extra);
