#pragma once

#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>
#include <tavorin/pluginpkg/patch/ensemble/Streams_p.h>

#include <span>
#include <string_view>

// The base relocation table of a PE image: for each page that holds absolute addresses, a block of 16-bit entries.
namespace ensemble {

enum class PeRelocationType : std::uint16_t { Padding = 0, HighLow = 3, Dir64 = 10 };

/// Adds to `locations` what the table of `tableSize` bytes at the start of `bytes` names. Its last block may reach
/// beyond the table, but not beyond `bytes`. Returns why the table is refused, or nothing.
[[nodiscard]] std::string_view readPeRelocations(Bytes bytes, std::size_t tableSize, PeRelocationType type,
                                                 List<Rva> &locations);

/// `locations` must be sorted.
[[nodiscard]] bool writePeRelocations(std::span<const Rva> locations, PeRelocationType type, WriteStream &target);

} // namespace ensemble
