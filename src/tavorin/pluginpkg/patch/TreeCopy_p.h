#pragma once

#include <filesystem>

/// Copying into a folder whose files other processes may have mapped or be running: none is changed in place.
namespace tavorin::update {

/// Puts a copy of `source`, with its permissions, in the place of `target` in one step.
[[nodiscard]] std::error_code replaceWithCopy(const std::filesystem::path &source, const std::filesystem::path &target);

/// Makes all that `source` holds appear in `target`, links as links. A file that is already equal is left alone, and
/// so is what only `target` holds. It goes on after a failure, and answers whether there was none.
[[nodiscard]] bool copyTree(const std::filesystem::path &source, const std::filesystem::path &target);

} // namespace tavorin::update
