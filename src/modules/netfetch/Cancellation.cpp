#include "Cancellation.h"

namespace tavorin::netfetch {

void Cancellation::request()
{
    const std::scoped_lock lock(m_mutex);
    m_requested = true;
    m_changed.notify_all();
    if (m_waker)
        m_waker();
}

bool Cancellation::isRequested() const
{
    const std::scoped_lock lock(m_mutex);
    return m_requested;
}

bool Cancellation::sleep(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, duration, [this] { return m_requested; });
}

void Cancellation::setWaker(std::function<void()> waker)
{
    const std::scoped_lock lock(m_mutex);
    m_waker = std::move(waker);
}

bool Cancellation::runUnlessRequested(const std::function<bool()> &step)
{
    const std::scoped_lock lock(m_mutex);
    return !m_requested && step();
}

} // namespace tavorin::netfetch
