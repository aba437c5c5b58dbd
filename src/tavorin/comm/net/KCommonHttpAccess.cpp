#include "KCommonHttpAccess.h"

#include "ReplyOutcome_p.h"

namespace tavorin {

using End = net::ReplyOutcome::End;

KCommonHttpAccess::KCommonHttpAccess(QNetworkReply *reply, const QString &callback, const QString &type, int timeoutMs)
    : m_outcome(std::make_unique<net::ReplyOutcome>(reply, timeoutMs))
    , m_callback(callback)
    , m_type(type)
{
    m_outcome->connect(this);
}

KCommonHttpAccess::~KCommonHttpAccess() = default;

void KCommonHttpAccess::go()
{
    m_outcome->arm();
}

QString KCommonHttpAccess::result() const
{
    return m_outcome->text();
}

const QByteArray &KCommonHttpAccess::rawResult() const
{
    return m_outcome->body();
}

bool KCommonHttpAccess::isTimeout() const
{
    return m_outcome->end() == End::TimedOut;
}

bool KCommonHttpAccess::isNetworkError() const
{
    return m_outcome->end() == End::Failed;
}

void KCommonHttpAccess::onDone()
{
    if (m_outcome->settle(End::Finished))
        Q_EMIT done(this);
}

void KCommonHttpAccess::onError(QNetworkReply::NetworkError)
{
    if (m_outcome->settle(End::Failed))
        Q_EMIT done(this);
}

void KCommonHttpAccess::onTimeout()
{
    if (m_outcome->settle(End::TimedOut))
        Q_EMIT done(this);
}

} // namespace tavorin

#include "moc_KCommonHttpAccess.cpp"
