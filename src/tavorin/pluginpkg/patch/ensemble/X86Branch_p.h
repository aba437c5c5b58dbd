#pragma once

#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>

#include <optional>

namespace ensemble {

/// Where the operand lies, if `code` appears to start with a whole call or jump that has a 32-bit displacement.
[[nodiscard]] inline std::optional<std::size_t> x86BranchOperandOffset(Bytes code)
{
    constexpr std::uint8_t kCall = 0xE8;
    constexpr std::uint8_t kJump = 0xE9;
    constexpr std::uint8_t kTwoByteOpcode = 0x0F;
    constexpr std::uint8_t kFirstConditionalJump = 0x80;
    constexpr std::uint8_t kLastConditionalJump = 0x8F;
    // Compilers so rarely test parity that these two are more likely to be data.
    constexpr std::uint8_t kJumpIfParity = 0x8A;
    constexpr std::uint8_t kJumpIfNoParity = 0x8B;

    if (code.size() >= 1 + kAddressSize && (code[0] == kCall || code[0] == kJump))
        return 1;
    if (code.size() >= 2 + kAddressSize && code[0] == kTwoByteOpcode && code[1] >= kFirstConditionalJump
        && code[1] <= kLastConditionalJump && code[1] != kJumpIfParity && code[1] != kJumpIfNoParity)
        return 2;
    return std::nullopt;
}

} // namespace ensemble
