#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tavorin::netfetch {

/// Carries the wish to stop from any thread to the one that performs a transfer.
class Cancellation
{
public:
    void request();
    [[nodiscard]] bool isRequested() const;

    /// Sleeps, and answers false when cancelled before or meanwhile.
    [[nodiscard]] bool sleep(std::chrono::milliseconds duration);

    /// What request() calls to end a wait that this class does not know of. Empty for none.
    void setWaker(std::function<void()> waker);

    /// Answers what `step` answers, or false when already cancelled. request() waits for a step that has begun.
    [[nodiscard]] bool runUnlessRequested(const std::function<bool()> &step);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_waker;
    bool m_requested = false;
};

} // namespace tavorin::netfetch
