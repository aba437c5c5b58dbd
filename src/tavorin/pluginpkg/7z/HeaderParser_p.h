#pragma once

#include <tavorin/pluginpkg/7z/HeaderReader_p.h>
#include <tavorin/pluginpkg/7z/K7zDatabase_p.h>

#include <cstdint>
#include <vector>

// What these return means nothing if the reader has failed.
namespace tavorin::sevenz {

/// Reads a streams info, from after its identifier. Pack positions in it count from `packBase`.
[[nodiscard]] std::vector<K7zFolder> readStreamsInfo(HeaderReader &reader, std::uint64_t packBase);

/// Reads a files info, from after its identifier, and deals the folders' sub-streams out to the entries with data.
[[nodiscard]] std::vector<K7zEntry> readFilesInfo(HeaderReader &reader, const std::vector<K7zFolder> &folders);

} // namespace tavorin::sevenz
