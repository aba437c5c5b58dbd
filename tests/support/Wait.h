#pragma once

#include <chrono>
#include <functional>

namespace tavorin::test {

/// How long anything is waited for. Only a failing test waits this long, so it allows for a very busy machine.
inline constexpr std::chrono::seconds kPatience{90};

/// Waits until `condition` holds, and answers whether it came to. Meanwhile the calling thread's events are
/// processed, deferred deletions among them, if there is an application object.
[[nodiscard]] bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout = kPatience);

} // namespace tavorin::test
