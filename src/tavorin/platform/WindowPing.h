#pragma once

#include <tavorin/platform/Process.h>

#include <chrono>

namespace tavorin::platform {

/// How long a window may leave a ping unanswered before it counts as hung.
inline constexpr std::chrono::seconds kHungAfter{5};

/// Whether the first top-level window whose _NET_WM_PID is `pid` has left a _NET_WM_PING unanswered for
/// `kHungAfter` (5 s). Never blocks: a call reads the replies that arrived, and sends a new ping when none is
/// outstanding; its state is kept between calls (one private X connection). A process without such a window, or
/// no display, is not hung. Any thread (the watchdog calls it from its own).
///
/// Only a window that lists _NET_WM_PING among its WM_PROTOCOLS is asked: another would never answer. Waiting on the
/// X server for a round trip or two is not blocking in this sense; waiting for the process would be. A window that
/// is destroyed while it is asked leaves its process not hung, until a window of it is asked again.
[[nodiscard]] TAVORIN_EXPORT bool isProcessWindowHung(ProcessId pid);

} // namespace tavorin::platform
