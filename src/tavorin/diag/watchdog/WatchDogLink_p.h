#pragma once

#include <tavorin/diag/watchdog/KWatchDogTypes.h>

class KWatchDogCore;

/// What the observers share: the way to the application's watchdog.
namespace tavorin::watchdog {

/// The watchdog of the application object; null without one, as before the application exists.
[[nodiscard]] KWatchDogCore *applicationCore();

/// Calls `slot` with `id` on the core's thread, after what is already queued there.
void callCore(KWatchDogCore *core, void (KWatchDogCore::*slot)(DWORD), DWORD id);

} // namespace tavorin::watchdog
