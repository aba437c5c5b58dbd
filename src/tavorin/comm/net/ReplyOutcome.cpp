#include "ReplyOutcome_p.h"

namespace tavorin::net {

ReplyOutcome::ReplyOutcome(QNetworkReply *reply, int timeoutMs)
    : m_reply(reply)
    , m_isLimited(timeoutMs >= 0)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(timeoutMs);
}

ReplyOutcome::~ReplyOutcome()
{
    detach();
    if (!m_reply)
        return;
    if (m_reply->isRunning())
        m_reply->abort();
    m_reply->deleteLater();
}

bool ReplyOutcome::settle(End end)
{
    if (m_end != End::Pending)
        return false;
    detach();
    m_end = end;
    // A timed-out reply runs on until the owner goes, and what it holds then is incomplete.
    if (end != End::TimedOut && m_reply)
        m_body = m_reply->readAll();
    return true;
}

QString ReplyOutcome::text() const
{
    return QString::fromUtf8(m_body.constData(), int(qstrnlen(m_body.constData(), uint(m_body.size()))));
}

int ReplyOutcome::httpStatus() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void ReplyOutcome::detach()
{
    m_timer.stop();
    if (!m_owner)
        return;
    QObject::disconnect(&m_timer, nullptr, m_owner, nullptr);
    if (m_reply)
        QObject::disconnect(m_reply, nullptr, m_owner, nullptr);
}

} // namespace tavorin::net
