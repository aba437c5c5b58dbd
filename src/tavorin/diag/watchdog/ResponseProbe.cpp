#include "ResponseProbe_p.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const QEvent::Type kNoOpEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

ResponseProbe::ResponseProbe() = default;

ResponseProbe::~ResponseProbe() = default;

ResponseProbe::Answer ResponseProbe::ask(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (m_cancelled)
        return Answer::Cancelled;
    if (m_answered == m_posted) {
        ++m_posted;
        QCoreApplication::postEvent(this, new QEvent(kNoOpEvent));
    }
    const bool ended = m_changed.wait_for(lock, timeout, [this] { return m_cancelled || m_answered == m_posted; });
    if (m_cancelled)
        return Answer::Cancelled;
    return ended ? Answer::Answered : Answer::TimedOut;
}

void ResponseProbe::cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    m_changed.notify_all();
}

void ResponseProbe::resume()
{
    const std::lock_guard lock(m_mutex);
    m_cancelled = false;
}

bool ResponseProbe::event(QEvent *event)
{
    if (event->type() != kNoOpEvent)
        return QObject::event(event);
    {
        const std::lock_guard lock(m_mutex);
        ++m_answered;
    }
    m_changed.notify_all();
    return true;
}
