#pragma once

#include <tavorin/platform/registry/Registry.h>

#include <filesystem>
#include <optional>

/// Where the files of the hives lie, and how they are made and moved.
namespace tavorin::platform::hiveFiles {

/// Who may read a hive.
enum class Audience { User, Everybody };

[[nodiscard]] constexpr Audience audienceOf(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? Audience::User : Audience::Everybody;
}

[[nodiscard]] std::filesystem::path folder(Audience audience);

[[nodiscard]] bool isMissing(const std::filesystem::path &file);

/// Makes an empty file and the folders above it, with the modes that `audience` needs whatever the umask is. What
/// exists is left alone, and a failure shows when the file is opened.
void create(const std::filesystem::path &file, Audience audience);

/// Renames the file, with SQLite's files beside it, to the first free "<name>.damaged-<number>" and answers that.
[[nodiscard]] std::optional<std::filesystem::path> setAside(const std::filesystem::path &file);

} // namespace tavorin::platform::hiveFiles
