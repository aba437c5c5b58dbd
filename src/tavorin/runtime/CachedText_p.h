#pragma once

#include <QString>

#include <atomic>
#include <mutex>

namespace tavorin {

/// A process-wide text that is computed until it first comes out non-empty, by one thread at a time, and then kept.
/// Meant for statics: it frees nothing, so it still answers while the process exits.
class CachedText
{
public:
    template<typename Compute>
    [[nodiscard]] QString get(Compute compute)
    {
        if (const QString *text = m_text.load(std::memory_order_acquire))
            return *text;

        const std::scoped_lock lock(m_mutex);
        if (const QString *text = m_text.load(std::memory_order_relaxed))
            return *text;
        const QString text = compute();
        if (!text.isEmpty())
            m_text.store(new QString(text), std::memory_order_release);
        return text;
    }

private:
    std::atomic<const QString *> m_text = nullptr;
    std::mutex m_mutex;
};

} // namespace tavorin
