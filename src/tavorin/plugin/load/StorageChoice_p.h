#pragma once

#include <memory>

class KPluginStorage;
struct Attribute;

namespace tavorin {

/// What a look at the disk has found.
struct StorageChoice
{
    std::shared_ptr<KPluginStorage> configured;
    /// A usable older or shipped copy; null if there is none or none is needed.
    std::shared_ptr<KPluginStorage> substitute;
};

/// Only a plug-in's first look reports changed files and searches for a substitute. For any thread.
[[nodiscard]] StorageChoice doPreLoad(const Attribute &record, bool online, bool firstLook, bool allowFallback);

} // namespace tavorin
