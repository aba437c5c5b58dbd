#pragma once

#include <chrono>
#include <memory>

class QThread;

namespace tavorin {

/// As a wait for a thread: until it has ended.
inline constexpr std::chrono::milliseconds kUnlimitedWait(0);

/// `usual`, or no limit under the leak detector, which would report all that an abandoned thread holds.
[[nodiscard]] std::chrono::milliseconds shutdownWait(std::chrono::milliseconds usual);

/// Waits for a thread that has been asked to stop, and deletes it. Terminating one that does not end in time would
/// abort the process, so it is left running and deletes itself later: it must own whatever it still touches.
void joinOrAbandon(std::unique_ptr<QThread> thread, std::chrono::milliseconds wait);

} // namespace tavorin
