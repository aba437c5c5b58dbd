#pragma once

#include <filesystem>
#include <functional>

namespace tavorin {

/// How a patch applier tells how much of the new file it has made.
using PatchProgress = std::function<void(const std::filesystem::path &newFile, unsigned percent)>;

inline constexpr unsigned kPatchFinished = 100;

} // namespace tavorin
