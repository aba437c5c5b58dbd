#include "KCheckNetworkHelper.h"

namespace tavorin {

KCheckNetworkHelper::KCheckNetworkHelper(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &KCheckNetworkHelper::timeout);
}

void KCheckNetworkHelper::start(QNetworkReply *reply, const QString &tag, int timeoutMs)
{
    connect(reply, &QNetworkReply::errorOccurred, this, &KCheckNetworkHelper::error);
    connect(reply, &QNetworkReply::finished, this, &KCheckNetworkHelper::finished);
    m_tag = tag;
    m_reported = false;
    m_timer.stop();
    if (timeoutMs > 0)
        m_timer.start(timeoutMs);
}

void KCheckNetworkHelper::error(QNetworkReply::NetworkError)
{
    report(false);
}

void KCheckNetworkHelper::finished()
{
    report(true);
}

void KCheckNetworkHelper::timeout()
{
    report(false);
}

void KCheckNetworkHelper::report(bool ok)
{
    if (m_reported)
        return;
    m_reported = true;
    m_timer.stop();
    Q_EMIT checkResult(this, ok, m_tag);
}

} // namespace tavorin

#include "moc_KCheckNetworkHelper.cpp"
