#include "KNetworkAccessManager_p.h"

#include <tavorin/webview/KxAbstractWebViewContainer.h>

#include <QNetworkReply>

namespace {

/// The header is the only way to keep one reply out of QtWebKit's cache, and its setter is protected.
void forbidCaching(QNetworkReply *reply)
{
    struct Access : QNetworkReply
    {
        using QNetworkReply::setRawHeader;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [reply] { (reply->*&Access::setRawHeader)("Cache-Control", "no-store"); });
}

bool asksForDocument(const QNetworkRequest &request)
{
    return request.rawHeader("Accept").startsWith("text/html");
}

} // namespace

KNetworkAccessManager::KNetworkAccessManager(KxAbstractWebViewContainer *container, QObject *page)
    : QNetworkAccessManager(page)
    , m_container(container)
{
    connect(this, &QNetworkAccessManager::sslErrors, this, &KNetworkAccessManager::onSslErrors);
}

void KNetworkAccessManager::setIgnoresSslErrors(bool ignore)
{
    // A connection remembers that it was told to ignore its errors.
    if (m_ignoresSslErrors && !ignore)
        clearConnectionCache();
    m_ignoresSslErrors = ignore;
}

void KNetworkAccessManager::onSslErrors(QNetworkReply *reply)
{
    if (m_ignoresSslErrors)
        reply->ignoreSslErrors();
}

QNetworkReply *KNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request,
                                                    QIODevice *data)
{
    QMap<QString, QString> headers;
    if (m_container)
        m_container->onCustomHeader(request.url(), headers);

    QNetworkRequest completed = request;
    for (auto header = headers.cbegin(); header != headers.cend(); ++header)
        completed.setRawHeader(header.key().toUtf8(), header.value().toUtf8());
    QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, completed, data);

    // A cached document would have no HTTP status, survive refresh() and be the answer to another view's cookies.
    // What came from an unverified server would reach views that refuse that server.
    if (asksForDocument(request) || (m_ignoresSslErrors && request.url().scheme() == "https"))
        forbidCaching(reply);
    return reply;
}

#include "moc_KNetworkAccessManager_p.cpp"
