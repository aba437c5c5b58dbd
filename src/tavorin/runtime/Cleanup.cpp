#include "Cleanup_p.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace tavorin {
namespace {

using CleanupList = std::vector<void (*)()>;

std::mutex cleanupMutex;

CleanupList &cleanupsOf(CleanupStage stage)
{
    // Never destroyed: a host's application object may be a static that goes after ours.
    static auto &cleanups = *new std::map<CleanupStage, CleanupList>;
    return cleanups[stage];
}

} // namespace

void addCleanup(CleanupStage stage, void (*cleanup)())
{
    const std::scoped_lock lock(cleanupMutex);
    CleanupList &cleanups = cleanupsOf(stage);
    if (std::ranges::find(cleanups, cleanup) == cleanups.end())
        cleanups.push_back(cleanup);
}

void runCleanups()
{
    for (const auto stage : {CleanupStage::Locales, CleanupStage::LocalisedConfiguration, CleanupStage::CacheEngines}) {
        std::unique_lock lock(cleanupMutex);
        const CleanupList cleanups = cleanupsOf(stage);
        lock.unlock();
        for (const auto cleanup : cleanups)
            cleanup();
    }
}

} // namespace tavorin
