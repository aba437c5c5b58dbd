#pragma once

#include <tavorin/Export.h>

namespace tavorin {

/// What zrt::clear() drops, in the order in which it does so.
enum class CleanupStage { Locales, LocalisedConfiguration, CacheEngines };

/// Has every later zrt::clear() call @p cleanup. Register when the state is first made: a function that is already
/// registered is not added again. Within a stage, functions run in the order of their registration. Thread-safe.
TAVORIN_AUTOTEST_EXPORT void addCleanup(CleanupStage stage, void (*cleanup)());

/// Runs what is registered, also what an earlier stage registers for a later one.
void runCleanups();

} // namespace tavorin
