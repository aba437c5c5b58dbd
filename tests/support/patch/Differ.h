#pragma once

#include <tavorin/platform/Bytes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavorin::test {

/// One step of rebuilding a target from a source: `copyCount` bytes of the source, each plus its difference byte; then
/// `extraCount` extra bytes; then the source position, already behind the copied bytes, moves by `seek`.
struct DiffStep
{
    std::size_t copyCount = 0;
    std::size_t extraCount = 0;
    std::ptrdiff_t seek = 0;
};

/// What both "BSDIFF40" and "GBSDIF42" patches hold. The source position starts at 0 and never leaves the source.
struct Difference
{
    std::vector<DiffStep> steps;
    std::vector<std::uint8_t> differenceBytes; ///< Target minus source, for every copied byte.
    std::vector<std::uint8_t> extraBytes;
};

/// Finds matches by hashing and lets them run on over scattered changes. Quick, but far from minimal.
[[nodiscard]] Difference diff(Bytes source, Bytes target);

} // namespace tavorin::test
