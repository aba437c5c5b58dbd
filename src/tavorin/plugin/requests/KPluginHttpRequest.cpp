#include "KPluginHttpRequest_p.h"

#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/PluginNames_p.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

using namespace tavorin;

namespace {

/// A plug-in holds its locks while it waits for the answer.
constexpr std::chrono::seconds kAnswerTimeout(10);

int httpStatusOf(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

KPluginHttpRequest::KPluginHttpRequest(int serialNo, const QString &name, const QString &requestUrl)
    : m_serialNo(serialNo)
    , m_name(name)
    , m_requestUrl(requestUrl)
{
}

QNetworkReply *KPluginHttpRequest::post(QNetworkAccessManager *manager, const QJsonObject &body) const
{
    if (!manager || !isHttpUrl(m_requestUrl))
        return nullptr;
    QNetworkRequest request{QUrl(m_requestUrl)};
    request.setRawHeader("content-type", "application/json");
    QNetworkReply *reply = manager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QTimer::singleShot(kAnswerTimeout, reply, &QNetworkReply::abort);
    return reply;
}

KPluginQueryFlowRequest::KPluginQueryFlowRequest(int serialNo, const QString &requestUrl, const KPluginFlowInfo &info)
    : KPluginHttpRequest(serialNo, QStringLiteral("queryFlow"), requestUrl)
    , m_info(info)
{
}

bool KPluginQueryFlowRequest::isAllowDownload() const
{
    if (isPassed())
        pluginlog::info("KPluginQueryFlowRequest::isAllowDownload plugin(%1) allowDownload: %2", m_info.key(), true);
    else
        pluginlog::info("KPluginQueryFlowRequest::isAllowDownload plugin(%1) state: %2", m_info.key(), int(m_state));
    return true;
}

QNetworkReply *KPluginQueryFlowRequest::doExec(QNetworkAccessManager *manager)
{
    return post(manager, m_info.toJson());
}

void KPluginQueryFlowRequest::onSendFailed()
{
    m_state = NotSent;
}

void KPluginQueryFlowRequest::handleReply(QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError) {
        m_state = readAnswer(reply->readAll());
        return;
    }
    pluginlog::warning("KPluginQueryFlowRequest::handleReply plugin(%1) qterr:%2 http:%3", m_info.key(),
                       int(reply->error()), httpStatusOf(*reply));
    m_state = NetworkError;
}

KPluginQueryFlowRequest::State KPluginQueryFlowRequest::readAnswer(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return Unreadable;
    if (!document["pass"].toVariant().toBool())
        return Refused;

    const QVariantMap info = document["info"].toObject().toVariantMap();
    m_fileSize = info.value("file_size").toULongLong();
    m_lastModifyTime = info.value("last_modify_time").toULongLong();
    // The answer is not signed.
    const QString url = info.value("url").toString();
    if (isHttpUrl(url))
        m_url = url;
    else if (!url.isEmpty())
        pluginlog::warning("KPluginQueryFlowRequest::handleReply plugin(%1) url is not http or https", m_info.key());
    return Passed;
}

KPluginReportDownloadedInfoRequest::KPluginReportDownloadedInfoRequest(int serialNo, const QString &requestUrl,
                                                                       const KPluginFlowInfo &info, bool success,
                                                                       qint64 size)
    : KPluginHttpRequest(serialNo, QStringLiteral("reportDownInfo"), requestUrl)
    , m_info(info)
    , m_success(success)
    , m_size(size)
{
    connect(this, &KPluginHttpRequest::completed, this, &QObject::deleteLater);
}

QNetworkReply *KPluginReportDownloadedInfoRequest::doExec(QNetworkAccessManager *manager)
{
    if (m_info.resUrl.isEmpty()) {
        pluginlog::warning("KPluginReportDownloadedInfoRequest::doExec empty data");
        return nullptr;
    }
    QJsonObject body = m_info.toJson();
    body.insert("size", m_size);
    body.insert("status", m_success ? QStringLiteral("success") : QStringLiteral("failed"));
    return post(manager, body);
}

void KPluginReportDownloadedInfoRequest::handleReply(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        pluginlog::warning("KPluginReportDownloadedInfoRequest::handleReply plugin(%1) qterr:%2 http:%3", m_info.key(),
                           int(reply->error()), httpStatusOf(*reply));
    }
}

#include "moc_KPluginHttpRequest_p.cpp"
