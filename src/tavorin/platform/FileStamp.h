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

    bool operator==(const FileStamp &) const = default;

    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::chrono::nanoseconds modified{};
};

} // namespace tavorin::platform
