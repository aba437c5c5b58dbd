#pragma once

#include <tavorin/platform/File.h>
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
/// exists is left alone and is no failure.
[[nodiscard]] bool create(const std::filesystem::path &file, Audience audience);

/// A lock on the folder of a hive's file, held while the object lives. Never waits.
class FolderLock
{
public:
    FolderLock(const std::filesystem::path &file, File::Lock kind);

    /// True while another holder is in the way. A file system without locks refuses nobody.
    [[nodiscard]] bool isRefused() const { return m_isRefused; }

private:
    std::optional<File> m_folder;
    bool m_isRefused;
};

/// Renames the file, with SQLite's files beside it, to the first free "<name>.damaged-<number>" and answers that.
[[nodiscard]] std::optional<std::filesystem::path> setAside(const std::filesystem::path &file);

} // namespace tavorin::platform::hiveFiles
