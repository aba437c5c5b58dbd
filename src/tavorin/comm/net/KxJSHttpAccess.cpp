#include "KxJSHttpAccess_p.h"

#include "ReplyOutcome_p.h"

#include <QNetworkAccessManager>

using End = tavorin::net::ReplyOutcome::End;

KxJSHttpAccess::KxJSHttpAccess(QNetworkReply *reply, const QString &callback, int timeoutMs, bool toJson,
                               bool isResultBase64)
    : m_outcome(std::make_unique<tavorin::net::ReplyOutcome>(reply, timeoutMs))
    , m_callback(callback)
    , m_toJson(toJson)
    , m_isResultBase64(isResultBase64)
{
    m_outcome->connect(this);
    if (reply && reply->manager())
        connect(reply->manager(), &QNetworkAccessManager::sslErrors, this, &KxJSHttpAccess::onSSLErrorHandler);
    m_outcome->arm();
}

KxJSHttpAccess::~KxJSHttpAccess() = default;

void KxJSHttpAccess::go()
{
    m_outcome->arm();
}

QString KxJSHttpAccess::result() const
{
    return m_outcome->text();
}

bool KxJSHttpAccess::isTimeout() const
{
    return m_outcome->end() == End::TimedOut;
}

bool KxJSHttpAccess::isNetworkError() const
{
    return m_outcome->end() == End::Failed;
}

void KxJSHttpAccess::onDone()
{
    if (!m_outcome->settle(End::Finished))
        return;
    m_statusCode = m_outcome->httpStatus();
    Q_EMIT done(this);
}

void KxJSHttpAccess::onError(QNetworkReply::NetworkError code)
{
    if (!m_outcome->settle(End::Failed))
        return;
    m_networkError = code;
    m_statusCode = m_outcome->httpStatus();
    Q_EMIT done(this);
}

void KxJSHttpAccess::onTimeout()
{
    if (m_outcome->settle(End::TimedOut))
        Q_EMIT done(this);
}

void KxJSHttpAccess::onSSLErrorHandler(QNetworkReply *, const QList<QSslError> &) { }

#include "moc_KxJSHttpAccess_p.cpp"
