#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

/// The format of a merged cache file. Numbers are little-endian and have 32 bits unless said otherwise.
///
///     header  magic, version, offset of the data, number of entries, size of the file
///     table   for each entry: name (260 UTF-16 units, zero-terminated), positions of its first and last byte
///             (counted from 1), last-write time (64 bits), checksum
///     data    the entries' bytes, back to back in the order of the table
namespace tavorin::mergedformat {

struct Entry
{
    QString name;
    Bytes data;
    /// See toFileTime().
    std::uint64_t lastWrite = 0;
    std::uint32_t checksum = 0;
};

/// Whether the table has room for `name`.
[[nodiscard]] bool canHoldName(const QString &name);

/// Turns a time since 1970 into units of 100 ns since 1601.
[[nodiscard]] std::uint64_t toFileTime(std::chrono::nanoseconds sinceEpoch);

/// The entries of a file, as views into it; nothing when its structure is damaged. Checksums are not verified.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<std::vector<Entry>> parse(Bytes file);

/// Replaces the file at `path` in one step, and makes its folder when that is missing.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool write(const QString &path, const std::vector<Entry> &entries);

} // namespace tavorin::mergedformat
