#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QString>
#include <QStringList>

/// Shapes the reports about the process's name resolution. It knows the facts that identify the installation once
/// KCoreApplication hands them over, a few seconds after setupDnsHook(). For the GUI thread.
class TAVORIN_EXPORT SuperIpMgrInfoCollector : public QObject
{
    Q_OBJECT

public:
    SuperIpMgrInfoCollector();

    /// Keeps the facts for every later report. Leading zeros are taken off each part of the dotted `mc`, except
    /// where a part is all zeros: "01.002.0" gives "1.2.0", "000.10" stays as it is.
    void setInfoCollectParam(const QString &appName, const QString &guid, const QString &uuid, const QString &deviceId,
                             const QString &mc, const QString &version);

    /// The report of one event: "dm=/qpx/client/info&action=dns_hook&p0=GUID|device id|UUID&p1=application
    /// name&p2=version&p3=MC", then "&p4=" with the first of `texts` and so on, and last "&pnum=" with the count of
    /// the fields p0, p1 and so on. Nothing in it is escaped.
    [[nodiscard]] QString buildDnsHookQuery(const QStringList &texts) const;

private:
    QString m_appName;
    QString m_guid;
    QString m_uuid;
    QString m_deviceId;
    QString m_mc;
    QString m_version;
};

/// The process's collector, made by the first call.
[[nodiscard]] TAVORIN_EXPORT SuperIpMgrInfoCollector *superIpMgrInfoCollector();
