#pragma once

#include <tavorin/diag/watchdog/KWatchDogTypes.h>

class KWatchDogCore;

/// What the observers share: the way to the application's watchdog.
namespace tavorin::watchdog {

/// The watchdog of the application object; null without one, as before the application exists.
[[nodiscard]] KWatchDogCore *applicationCore();

/// Registers an observer's `id` with the application's core, or unregisters it, through `slot`, which the core
/// runs on its own thread after what is queued there. Answers false, and does nothing, when `started` already equals
/// `start` or there is no core; otherwise `started` takes `start`.
[[nodiscard]] bool changeRegistration(bool &started, bool start, void (KWatchDogCore::*slot)(DWORD), DWORD id);

} // namespace tavorin::watchdog
