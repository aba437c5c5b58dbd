#pragma once

#include <tavorin/Export.h>

#include <filesystem>

/// The steps by which a folder gets many new files so that a power cut leaves none of them empty.
namespace tavorin::platform {

/// Returns once the names in a folder are on the disk.
[[nodiscard]] TAVORIN_EXPORT bool syncFolder(const std::filesystem::path &folder);

/// Returns once all that lies below a folder is on the disk.
[[nodiscard]] TAVORIN_EXPORT bool syncTree(const std::filesystem::path &folder);

/// Renames all that `source` holds into the folder `target` on the same file system, and syncs the new names. What is
/// in the way is replaced and never written into, so a process that has mapped it is not disturbed. The rest stays.
[[nodiscard]] TAVORIN_EXPORT bool mergeFolder(const std::filesystem::path &source, const std::filesystem::path &target);

} // namespace tavorin::platform
