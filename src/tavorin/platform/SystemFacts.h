#pragma once

#include <tavorin/Export.h>

#include <filesystem>

namespace tavorin::platform {

/// Whether the process runs with root's rights (its effective user is 0).
[[nodiscard]] TAVORIN_EXPORT bool isSuperUser();

/// Whether an absolute path, or the nearest folder above it that exists, is on a network share, an optical disc or a
/// file system of memory cards and sticks.
[[nodiscard]] TAVORIN_EXPORT bool isOnRemoteOrRemovableVolume(std::filesystem::path path);

/// Whether the file, or a file below the folder, is locked by any process, is open in this one, or cannot be opened.
/// Links to folders below `path` are not followed.
[[nodiscard]] TAVORIN_EXPORT bool isAnyFileInUse(const std::filesystem::path &path);

} // namespace tavorin::platform
