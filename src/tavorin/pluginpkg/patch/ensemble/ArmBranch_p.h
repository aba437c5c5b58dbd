#pragma once

#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>

#include <optional>

namespace ensemble {

inline constexpr std::size_t kArmHalfwordSize = 2;
inline constexpr std::size_t kArmWordSize = 4;

/// An ARM or Thumb branch, split into what changes when code moves and what does not.
struct ArmBranch
{
    /// The encoding in bits 12 to 15, and below them the condition and whatever else is not displacement.
    std::uint16_t operation = 0;
    /// From the address of the instruction to its target, modulo 2^32.
    std::uint32_t displacement = 0;

    bool operator==(const ArmBranch &) const = default;
};

/// The branch that `code`, which lies at `rva`, appears to start with. Thumb encodings win; ARM encodings count only
/// with `mayBeArm`. An instruction that ends exactly with `code` is not seen.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<ArmBranch> decodeArmBranch(Bytes code, Rva rva, bool mayBeArm);

/// The instruction, as the little-endian number of armBranchSize() bytes. Empty if the operation names no encoding.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<std::uint32_t> encodeArmBranch(ArmBranch branch);

[[nodiscard]] std::size_t armBranchSize(std::uint16_t operation);

} // namespace ensemble
