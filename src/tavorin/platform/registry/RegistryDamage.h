#pragma once

#include <tavorin/Export.h>

#include <string>
#include <vector>

namespace tavorin::platform {

// The registry cannot log: the logger lies above it and reads its own switches from it. So what it has to say about a
// damaged hive waits here until the logging side collects it.

/// Told that a report is waiting. It runs inside a registry call, on any thread and perhaps below the logger, so it
/// must neither log nor use the registry: it only arranges for takeRegistryDamageReports() to be called later.
using RegistryDamageListener = void (*)();

/// Replaces the listener, and tells it at once when reports are already waiting.
TAVORIN_EXPORT void setRegistryDamageListener(RegistryDamageListener listener);

/// The reports that nobody has taken yet, oldest first: one UTF-8 sentence for each damaged hive.
[[nodiscard]] TAVORIN_EXPORT std::vector<std::string> takeRegistryDamageReports();

/// For the registry itself.
void reportRegistryDamage(std::string report);

} // namespace tavorin::platform
