#pragma once

#include <filesystem>
#include <vector>

/// Replacements of files that are in use. The new content waits beside its target, and a list of the user's brings it
/// in when a process of the suite next starts and finds the target free.
namespace tavorin::platform::pending {

/// Whether someone holds a lock on the file, which is how a process says that it must not be replaced now.
[[nodiscard]] bool isInUse(const std::filesystem::path &file);

/// Where the new content of `target` waits.
[[nodiscard]] std::filesystem::path stagedPath(const std::filesystem::path &target);

/// Puts all of `targets` on the list, or none. Their new content must be at stagedPath().
[[nodiscard]] bool schedule(const std::vector<std::filesystem::path> &targets);

/// Carries out the replacements that are possible now. The others stay on the list.
void replay();

} // namespace tavorin::platform::pending
