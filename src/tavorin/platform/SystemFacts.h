#pragma once

#include <tavorin/Export.h>

#include <cstdint>
#include <filesystem>

namespace tavorin::platform {

/// Whether a process of any user has this id and has not ended. One that only waits to be reaped has ended.
[[nodiscard]] TAVORIN_EXPORT bool isProcessAlive(std::uint64_t pid);

[[nodiscard]] TAVORIN_EXPORT bool isSuperUser();

/// Whether an absolute path, or the nearest folder above it that exists, is on a network share, an optical disc or a
/// file system of memory cards and sticks.
[[nodiscard]] TAVORIN_EXPORT bool isOnRemoteOrRemovableVolume(std::filesystem::path path);

/// Whether the file, or a file below the folder, is locked by any process, is open in this one, or cannot be opened.
/// Links to folders below `path` are not followed.
[[nodiscard]] TAVORIN_EXPORT bool isAnyFileInUse(const std::filesystem::path &path);

} // namespace tavorin::platform
