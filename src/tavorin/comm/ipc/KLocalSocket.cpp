/*
 * Joins the public socket class to its implementation: calls go down to KxLocalSocketImpl, events
 * come back up. The implementation reports to the KLocalSocket itself, whose base class hands each
 * event to the user's notify target, or drops it when there is none.
 */
#include "KLocalSocket.h"

#include "KxLocalSocketImpl_p.h"

KLocalSocketBase::KLocalSocketBase(IKxLocalSocketNotify *notify)
    : m_notify(notify)
{
}

void KLocalSocketBase::onConnected()
{
    if (m_notify)
        m_notify->onConnected();
}

void KLocalSocketBase::onDisconnected()
{
    if (m_notify)
        m_notify->onDisconnected();
}

void KLocalSocketBase::onError(LocalSocketError error)
{
    if (m_notify)
        m_notify->onError(error);
}

void KLocalSocketBase::onStateChanged(LocalSocketState state)
{
    if (m_notify)
        m_notify->onStateChanged(state);
}

void KLocalSocketBase::onRecvData(char *data, unsigned int length)
{
    if (m_notify)
        m_notify->onRecvData(data, length);
}

KLocalSocket::KLocalSocket(IKxLocalSocketNotify *notify)
    : KLocalSocketBase(notify)
    , m_impl(std::make_unique<KxLocalSocketImpl>())
{
}

KLocalSocket::~KLocalSocket() = default;

// The open mode is ignored. A null name becomes an empty one, which the implementation answers
// with ServerNotFoundError.
void KLocalSocket::connectToServer(const wchar_t *name, unsigned int)
{
    m_impl->connectToServer(name ? QString::fromWCharArray(name) : QString());
}

void KLocalSocket::disconnectFromServer()
{
    m_impl->disconnectFromServer();
}

void KLocalSocket::init()
{
    // Passes itself, not the user's target, so that a subclass can override the event handlers.
    m_impl->init(this);
}

void KLocalSocket::term()
{
    m_impl->term();
}

LocalSocketState KLocalSocket::state()
{
    return m_impl->state();
}

bool KLocalSocket::isValid()
{
    return true;
}

int KLocalSocket::write(const char *data, int length)
{
    return m_impl->write(data, length);
}

bool KLocalSocket::waitForBytesWritten(int msecs)
{
    return m_impl->waitForBytesWritten(msecs);
}

bool KLocalSocket::writeFrame(const QByteArray &header, std::shared_ptr<const void> owner, const char *payload,
                              quint32 size)
{
    return m_impl->writeFrame(header, std::move(owner), payload, size);
}

bool KLocalSocket::writeFrame(const QByteArray &header, const QByteArray &payload)
{
    // This copy shares the caller's bytes and keeps them unchanged if the caller then modifies its
    // own array. The pointer is taken from the copy before `owner` is moved away.
    auto owner = std::make_shared<QByteArray>(payload);
    const char *bytes = owner->constData();
    return m_impl->writeFrame(header, std::move(owner), bytes, quint32(payload.size()));
}

void KLocalSocket::startReading()
{
    m_impl->startReading();
}

void KLocalSocket::setSocketDescriptor(qintptr descriptor)
{
    m_impl->setSocketDescriptor(descriptor);
}

void KLocalSocket::blockNotifications(bool block)
{
    m_impl->blockNotifications(block);
}
