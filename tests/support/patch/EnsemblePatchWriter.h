#pragma once

#include <tavorin/platform/Bytes.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavorin::test {

using ByteVector = std::vector<std::uint8_t>;

/// A "GBSDIF42" patch.
[[nodiscard]] ByteVector makeInnerPatch(Bytes source, Bytes target);

/// Where an executable lies in the old file, and the executable that it is to become.
struct PatchElement
{
    std::uint32_t oldOffset = 0;
    std::uint32_t oldLength = 0;
    Bytes newBytes;
};

/// An ensemble patch before it is serialised, for tests that damage one piece of it.
struct EnsemblePatch
{
    /// Empty if an element cannot be disassembled or assembled.
    [[nodiscard]] static std::optional<EnsemblePatch> make(Bytes oldFile, Bytes newFile,
                                                           const std::vector<PatchElement> &elements);

    [[nodiscard]] ByteVector serialized() const;

    std::uint32_t sourceChecksum = 0;
    std::uint32_t targetChecksum = 0;
    std::uint32_t sizePrediction = 0;
    ByteVector descriptions;
    ByteVector parameterCorrection;
    ByteVector elementCorrection;
    ByteVector ensembleCorrection;
};

/// An ensemble patch with the whole file as its element where that is possible, and otherwise with none.
[[nodiscard]] ByteVector makeEnsemblePatch(Bytes oldFile, Bytes newFile);

} // namespace tavorin::test
