#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/watchdog/KWatchDogTypes.h>

/// Probes of the watchdog that any thread may call.
namespace KWatchDogUtils {

/// The main thread of process `pid`, whose id is the process's own while it runs; 0 when there is no such process.
[[nodiscard]] TAVORIN_EXPORT DWORD getMainThreadIdFromPid(DWORD pid);

/// Whether the top-level window of thread `tid` has not answered the window manager's ping for five seconds. The
/// windows of a process count as its main thread's, as the display server knows only processes; any other thread,
/// and one without a window or a display, is not hung. Never blocks: the first call for a window sends the ping.
[[nodiscard]] TAVORIN_EXPORT bool isThreadWindowHung(DWORD tid);

} // namespace KWatchDogUtils
