#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>

class QNetworkAccessManager;

/// Shapes the reports about the process's name resolution. It knows the facts that identify the installation once
/// KCoreApplication hands them over, a few seconds after setupDnsHook(); events that come earlier wait for them.
///
/// A report is formatted and then dropped: nothing sends it. With the logging rule "tavorin.dns.reports.debug=true"
/// each one is printed. For the GUI thread.
class TAVORIN_EXPORT SuperIpMgrInfoCollector : public QObject
{
    Q_OBJECT

public:
    SuperIpMgrInfoCollector();
    ~SuperIpMgrInfoCollector() override;

    /// Keeps the facts for every later report and formats the waiting ones, in the order reported. Leading zeros are
    /// taken off each part of the dotted `mc`, except where a part is all zeros: "01.002.0" gives "1.2.0", "000.10"
    /// stays as it is.
    void setInfoCollectParam(const QString &appName, const QString &guid, const QString &uuid, const QString &deviceId,
                             const QString &mc, const QString &version);

    /// Formats the report of one event's non-empty texts, or keeps them until the facts are known.
    void report(const QStringList &texts);

    /// The report of one event: "dm=/qpx/client/info&action=dns_hook&p0=GUID|device id|UUID&p1=application
    /// name&p2=version&p3=MC", then "&p4=" with the first of `texts` and so on, and last "&pnum=" with the count of
    /// the fields p0, p1 and so on. Nothing in it is escaped.
    [[nodiscard]] QString buildDnsHookQuery(const QStringList &texts) const;

public Q_SLOTS:
    /// Sends `text` as an address-information report to "Server/InfoCollectServer", without waiting for an answer.
    /// Nothing when that server is not configured or the application is quitting. The library never calls it.
    void _onSendInfo(const QString &text);

private Q_SLOTS:
    void _onAboutQuit();

private:
    void format(const QStringList &texts) const;

    QPointer<QNetworkAccessManager> m_network;
    QString m_appName;
    QString m_guid;
    QString m_uuid;
    QString m_deviceId;
    QString m_mc;
    QString m_version;
    std::atomic<bool> m_factsReady{false};
    QList<QStringList> m_waiting;
};

/// The process's collector, made by the first call.
[[nodiscard]] TAVORIN_EXPORT SuperIpMgrInfoCollector *superIpMgrInfoCollector();
