#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/requests/KPluginHttpRequest_p.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

/// Sends the queries and reports of all plug-ins to the flow server, five at a time. For the GUI thread.
class TAVORIN_AUTOTEST_EXPORT KPluginNetFlowController : public QObject
{
    Q_OBJECT

public:
    /// The first call makes the controller, which from then on follows the account that is logged in.
    static KPluginNetFlowController *instance();

    /// The request emits completed() once, from the event loop, unless stop() deletes it first. That also holds when
    /// no server is configured or it does not answer. The caller deletes the request, early to withdraw it.
    [[nodiscard]] KPluginQueryFlowRequest *queryFlow(const KPluginFlowInfo &info);

    /// Reports the download of `url`. `info` is as for a query; its address, size, client and user types are not used.
    void reportDownloadedInfo(KPluginFlowInfo info, const QString &url, bool success, qint64 size);

    /// Those of the account that is logged in.
    [[nodiscard]] QStringList userTypes() const { return m_userTypes; }

    /// Deletes every request that has not completed.
    void stop();

private:
    KPluginNetFlowController();
    ~KPluginNetFlowController() override;

    [[nodiscard]] QString baseUrl();
    /// Null while no server is configured.
    [[nodiscard]] QNetworkAccessManager *network();
    void dropNetwork();
    void enqueue(KPluginHttpRequest *request);
    void complete(int serialNo);
    void onExecRequest();
    void onRequestFinished(QNetworkReply *reply);
    void onLoginStatusChanged();

    std::unique_ptr<QNetworkAccessManager> m_network;
    QList<QPointer<KPluginHttpRequest>> m_pending;
    QHash<int, QPointer<KPluginHttpRequest>> m_inFlight;
    int m_lastSerialNo = 0;
    QString m_baseUrl;
    QStringList m_userTypes;
    QString m_userSid;
};
