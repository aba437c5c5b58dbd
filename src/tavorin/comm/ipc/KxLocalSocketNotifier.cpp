#include "KxLocalSocketNotifier_p.h"

#include <tavorin/comm/ipc/KIpcFrame.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

const QEvent::Type kNotifyEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
/// Data that waits for delivery beyond this stops the reading.
constexpr std::size_t kMostPending = 8 * 1024 * 1024;
/// Buffers beyond this many are freed rather than kept.
constexpr std::size_t kSpareBuffers = 16;

struct NotifyEvent : QEvent
{
    NotifyEvent(KxLocalSocketNotifier::Kind kind, int value)
        : QEvent(kNotifyEvent)
        , kind(kind)
        , value(value)
    {
    }

    ~NotifyEvent() override
    {
        if (buffers) {
            buffers->delivered(size);
            buffers->give(std::move(data));
        }
    }

    KxLocalSocketNotifier::Kind kind;
    int value;
    std::shared_ptr<KxReadBuffers> buffers;
    KxReadBuffers::Buffer data;
    std::size_t size = 0;
};

} // namespace

KxReadBuffers::Buffer KxReadBuffers::take()
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_free.empty()) {
            Buffer buffer = std::move(m_free.back());
            m_free.pop_back();
            return buffer;
        }
    }
    return Buffer(tavorin::ipc::kPieceSize);
}

void KxReadBuffers::give(Buffer buffer)
{
    const std::lock_guard lock(m_mutex);
    if (buffer.size() == tavorin::ipc::kPieceSize && m_free.size() < kSpareBuffers)
        m_free.push_back(std::move(buffer));
}

bool KxReadBuffers::isFull() const
{
    const std::lock_guard lock(m_mutex);
    return m_pending >= kMostPending;
}

void KxReadBuffers::posted(std::size_t size)
{
    const std::lock_guard lock(m_mutex);
    m_pending += size;
}

void KxReadBuffers::delivered(std::size_t size)
{
    const std::lock_guard lock(m_mutex);
    const bool wasFull = m_pending >= kMostPending;
    m_pending -= size;
    if (wasFull && m_pending < kMostPending && m_wake)
        m_wake->wake();
}

void KxReadBuffers::setWake(const tavorin::platform::localsockets::WakeUp *wake)
{
    const std::lock_guard lock(m_mutex);
    m_wake = wake;
}

KxLocalSocketNotifier::KxLocalSocketNotifier(IKxLocalSocketNotify *target)
    : m_target(target)
{
}

void KxLocalSocketNotifier::post(Kind kind, int value)
{
    QCoreApplication::postEvent(this, new NotifyEvent(kind, value));
}

void KxLocalSocketNotifier::postData(std::shared_ptr<KxReadBuffers> buffers, KxReadBuffers::Buffer buffer,
                                     std::size_t size)
{
    auto *event = new NotifyEvent(Data, 0);
    event->buffers = std::move(buffers);
    event->data = std::move(buffer);
    event->size = size;
    event->buffers->posted(size);
    QCoreApplication::postEvent(this, event);
}

void KxLocalSocketNotifier::retire()
{
    m_retired = true;
    m_target = nullptr;
    if (m_delivering == 0)
        delete this;
    else
        deleteLater();
}

bool KxLocalSocketNotifier::event(QEvent *event)
{
    if (event->type() != kNotifyEvent)
        return QObject::event(event);
    if (m_retired || blocked || !m_target)
        return true;

    auto *notify = static_cast<NotifyEvent *>(event);
    ++m_delivering;
    switch (notify->kind) {
    case Connected:
        m_target->onConnected();
        break;
    case Disconnected:
        m_target->onDisconnected();
        break;
    case Error:
        m_target->onError(static_cast<LocalSocketError>(notify->value));
        break;
    case StateChanged:
        m_target->onStateChanged(static_cast<LocalSocketState>(notify->value));
        break;
    case Data:
        m_target->onRecvData(notify->data.data(), static_cast<unsigned int>(notify->size));
        break;
    }
    --m_delivering;
    return true;
}
