#pragma once

#include <tavorin/platform/File.h>

#include <filesystem>
#include <optional>

namespace tavorin::platform {

/// Modes for new folders, before the user's umask.
inline constexpr std::filesystem::perms kOrdinaryFolder{0777};

/// A folder held open, so that what lies below it is found from it and not by its path once more: a link put on the
/// way meanwhile cannot lead elsewhere. Programs that the process starts do not inherit it. After a failure `errno`
/// tells the cause; a link met on the way gives ELOOP or ENOTDIR.
class TAVORIN_EXPORT Folder
{
public:
    /// Opens the folder `path`, following the links in it: the caller chose that path.
    [[nodiscard]] static std::optional<Folder> open(const std::filesystem::path &path);

    /// Opens the folder `relative` below this one, one component at a time, and makes each one that is missing with
    /// `permissions`, less the umask. No link is followed, not even one that leads to a folder below this one. "."
    /// components are passed over; a path that is absolute or has a ".." component fails with EINVAL. An empty
    /// path opens this folder again.
    [[nodiscard]] std::optional<Folder> makeBelow(const std::filesystem::path &relative,
                                                  std::filesystem::perms permissions = kOrdinaryFolder) const;

    /// Opens the entry `name` of this folder as a file (see File::open); a link of that name is never followed.
    /// `name` is one component.
    [[nodiscard]] std::optional<File> openFile(const std::filesystem::path &name, File::Mode mode,
                                               std::filesystem::perms permissions = kOrdinaryFile) const;

    /// What the entry `name` of this folder is, a link counting as a link. Empty when there is none.
    [[nodiscard]] std::optional<std::filesystem::file_status> entryStatus(const std::filesystem::path &name) const;

    /// Removes the entry `name` of this folder when it is a file or a link; a folder stays.
    [[nodiscard]] bool removeFile(const std::filesystem::path &name) const;

    /// The system's descriptor, which stays this object's. It serves to find entries from, as the `*at()` calls do,
    /// and not to list or sync the folder: a folder that may be entered but not read opens too.
    [[nodiscard]] int descriptor() const { return m_handle.descriptor(); }

private:
    explicit Folder(File handle);

    File m_handle;
};

} // namespace tavorin::platform
