#pragma once

#include <tavorin/Export.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace tavorin::platform {

/// Tells whether a file was written, replaced, made or removed between two moments, at one system call for each.
struct TAVORIN_EXPORT FileStamp
{
    /// A missing file has the default stamp.
    [[nodiscard]] static FileStamp of(const std::filesystem::path &path);

    /// Equal stamps: the file has not changed in between, as far as one stat can tell.
    bool operator==(const FileStamp &) const = default;

    /// Changes when the file is replaced.
    std::uint64_t inode = 0;
    /// The size in bytes.
    std::int64_t size = 0;
    /// The time of the last write, since the epoch.
    std::chrono::nanoseconds modified{};
};

} // namespace tavorin::platform
