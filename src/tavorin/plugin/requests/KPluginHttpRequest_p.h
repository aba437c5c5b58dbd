#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/requests/KPluginFlowInfo_p.h>

#include <QJsonObject>
#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

/// One POST to the flow server. KPluginNetFlowController makes and sends it.
class TAVORIN_AUTOTEST_EXPORT KPluginHttpRequest : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] int serialNo() const { return m_serialNo; }
    [[nodiscard]] QString name() const { return m_name; }

    /// Sends the request. Null when there is nothing to send or no server to send it to.
    [[nodiscard]] virtual QNetworkReply *doExec(QNetworkAccessManager *manager) = 0;
    virtual void onSendFailed() { }
    virtual void handleReply(QNetworkReply *reply) = 0;

Q_SIGNALS:
    void completed();

protected:
    KPluginHttpRequest(int serialNo, const QString &name, const QString &requestUrl);

    [[nodiscard]] QNetworkReply *post(QNetworkAccessManager *manager, const QJsonObject &body) const;

private:
    const int m_serialNo;
    const QString m_name;
    const QString m_requestUrl;
};

/// Asks whether a package may be downloaded, and where it lies. Read the answer after completed(), then deleteLater().
class TAVORIN_AUTOTEST_EXPORT KPluginQueryFlowRequest : public KPluginHttpRequest
{
    Q_OBJECT

public:
    enum State { Created, NotSent, NetworkError, Passed, Refused, Unreadable };

    KPluginQueryFlowRequest(int serialNo, const QString &requestUrl, const KPluginFlowInfo &info);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool isPassed() const { return m_state == Passed; }
    /// Logs the answer. True in every state, also after a refusal: callers go by isPassed() first.
    bool isAllowDownload() const;

    /// These three are empty or 0 unless the query passed and the server told them. The address is http or https.
    [[nodiscard]] QString url() const { return m_url; }
    [[nodiscard]] quint64 fileSize() const { return m_fileSize; }
    /// In milliseconds since 1970.
    [[nodiscard]] quint64 lastModifyTime() const { return m_lastModifyTime; }

    QNetworkReply *doExec(QNetworkAccessManager *manager) override;
    void onSendFailed() override;
    void handleReply(QNetworkReply *reply) override;

private:
    [[nodiscard]] State readAnswer(const QByteArray &body);

    const KPluginFlowInfo m_info;
    State m_state = Created;
    QString m_url;
    quint64 m_fileSize = 0;
    quint64 m_lastModifyTime = 0;
};

/// Tells how the download of a package ended, and then deletes itself.
class KPluginReportDownloadedInfoRequest : public KPluginHttpRequest
{
    Q_OBJECT

public:
    /// Nothing is sent while `info` names no package address.
    KPluginReportDownloadedInfoRequest(int serialNo, const QString &requestUrl, const KPluginFlowInfo &info,
                                       bool success, qint64 size);

    QNetworkReply *doExec(QNetworkAccessManager *manager) override;
    void handleReply(QNetworkReply *reply) override;

private:
    const KPluginFlowInfo m_info;
    const bool m_success;
    const qint64 m_size;
};
