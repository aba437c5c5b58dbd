#include "ArmBranch_p.h"

#include <bit>

// The bit positions are those of the encoding diagrams in the ARM Architecture Reference Manual. A 32-bit Thumb
// instruction is handled as the manual draws it, with its first halfword on top.
namespace ensemble {

namespace {

using Word = std::uint32_t;

enum Encoding : Word {
    ThumbConditional = 0x1000, // T1:          1101 cond imm8
    ThumbJump = 0x2000, // T2:                 11100 imm11
    ArmJumpOrCall = 0x3000, // A1:             cond 101 L imm24
    WideJumpOrCall = 0x4000, // B T4, BL, BLX: 11110 S imm10  1 L J1 T J2 imm11
    WideConditional = 0x5000, // T3:           11110 S cond imm6  1 0 J1 0 J2 imm11
};
constexpr Word kEncodingMask = 0xF000;

/// Some bits of an instruction and the values that they have in an encoding.
struct Pattern
{
    Word mask;
    Word value;

    constexpr bool matches(Word instruction) const { return (instruction & mask) == value; }
};
constexpr Pattern kThumbConditional{0xF000, 0xD000};
constexpr Pattern kThumbJump{0xF800, 0xE000};
constexpr Pattern kArmJumpOrCall{0x0E000000, 0x0A000000};
constexpr Pattern kAnyWideBranch{0xF8008000, 0xF0008000};
constexpr Pattern kWideConditional{0xF800D000, 0xF0008000};
constexpr Pattern kWideCallToArm{0xF800D000, 0xF000C000};

// How far the program counter is ahead of the instruction that reads it.
constexpr Word kThumbPipeline = 4;
constexpr Word kArmPipeline = 8;

/// Bits `high` down to `low` of `value`.
constexpr Word bits(Word value, unsigned high, unsigned low)
{
    return value >> low & ((2U << (high - low)) - 1);
}

constexpr Word bit(Word value, unsigned position)
{
    return bits(value, position, position);
}

constexpr Word signExtended(Word value, unsigned signPosition)
{
    const Word sign = 1U << signPosition;
    return (value ^ sign) - sign;
}

constexpr Word swapHalfwords(Word value)
{
    return std::rotl(value, 16);
}

/// Turns a J bit of a wide jump or call into its bit of the offset, and back.
constexpr Word toggledUnless(Word sign, Word value)
{
    return value ^ sign ^ 1;
}

ArmBranch makeBranch(Word operation, Word displacement)
{
    return {std::uint16_t(operation), displacement};
}

ArmBranch decodeWideConditional(Word w)
{
    const Word offset =
        bit(w, 26) << 20 | bit(w, 11) << 19 | bit(w, 13) << 18 | bits(w, 21, 16) << 12 | bits(w, 10, 0) << 1;
    return makeBranch(WideConditional | bits(w, 25, 22), signExtended(offset, 20) + kThumbPipeline);
}

// J1 and J2 come back in each other's place. Existing patches count on that: their last inner patch repairs it.
Word encodeWideConditional(ArmBranch branch)
{
    const Word offset = branch.displacement - kThumbPipeline;
    return kWideConditional.value | bit(offset, 20) << 26 | bits(branch.operation, 3, 0) << 22
        | bits(offset, 17, 12) << 16 | bit(offset, 19) << 13 | bit(offset, 18) << 11 | bits(offset, 11, 1);
}

ArmBranch decodeWideJumpOrCall(Word w, Rva rva)
{
    const Word sign = bit(w, 26);
    const Word offset = sign << 24 | toggledUnless(sign, bit(w, 13)) << 23 | toggledUnless(sign, bit(w, 11)) << 22
        | bits(w, 25, 16) << 12 | bits(w, 10, 0) << 1;
    // A call to ARM code counts from the program counter rounded down to a word.
    const bool roundsDown = kWideCallToArm.matches(w) && rva % kArmWordSize != 0;
    const Word pipeline = roundsDown ? kThumbPipeline - kArmHalfwordSize : kThumbPipeline;
    return makeBranch(WideJumpOrCall | pipeline << 8 | bits(w, 31, 27) << 3 | bits(w, 15, 14) << 1 | bit(w, 12),
                      signExtended(offset, 24) + pipeline);
}

Word encodeWideJumpOrCall(ArmBranch branch)
{
    const Word operation = branch.operation;
    const Word offset = branch.displacement - bits(operation, 11, 8);
    const Word sign = bit(offset, 24);
    return bits(operation, 7, 3) << 27 | sign << 26 | bits(offset, 21, 12) << 16 | bits(operation, 2, 1) << 14
        | toggledUnless(sign, bit(offset, 23)) << 13 | bit(operation, 0) << 12
        | toggledUnless(sign, bit(offset, 22)) << 11 | bits(offset, 11, 1);
}

} // namespace

std::optional<ArmBranch> decodeArmBranch(Bytes code, Rva rva, bool mayBeArm)
{
    if (code.size() <= kArmHalfwordSize)
        return std::nullopt;
    const Word h = numberAt<std::uint16_t>(code, 0);
    if (kThumbConditional.matches(h))
        return makeBranch(ThumbConditional | bits(h, 15, 8), signExtended(bits(h, 7, 0) << 1, 8) + kThumbPipeline);
    if (kThumbJump.matches(h))
        return makeBranch(ThumbJump | bits(h, 15, 11), signExtended(bits(h, 10, 0) << 1, 11) + kThumbPipeline);

    if (code.size() <= kArmWordSize)
        return std::nullopt;
    const Word w = numberAt<Word>(code, 0);
    if (const Word wide = swapHalfwords(w); kAnyWideBranch.matches(wide))
        return kWideConditional.matches(wide) ? decodeWideConditional(wide) : decodeWideJumpOrCall(wide, rva);
    if (mayBeArm && kArmJumpOrCall.matches(w))
        return makeBranch(ArmJumpOrCall | bits(w, 31, 24), signExtended(bits(w, 23, 0) << 2, 25) + kArmPipeline);
    return std::nullopt;
}

std::optional<std::uint32_t> encodeArmBranch(ArmBranch branch)
{
    switch (branch.operation & kEncodingMask) {
    case ThumbConditional:
        return bits(branch.operation, 7, 0) << 8 | bits(branch.displacement - kThumbPipeline, 8, 1);
    case ThumbJump:
        return bits(branch.operation, 4, 0) << 11 | bits(branch.displacement - kThumbPipeline, 11, 1);
    case ArmJumpOrCall:
        return bits(branch.operation, 7, 0) << 24 | bits(branch.displacement - kArmPipeline, 25, 2);
    case WideJumpOrCall:
        return swapHalfwords(encodeWideJumpOrCall(branch));
    case WideConditional:
        return swapHalfwords(encodeWideConditional(branch));
    default:
        return std::nullopt;
    }
}

std::size_t armBranchSize(std::uint16_t operation)
{
    const Word encoding = operation & kEncodingMask;
    return encoding == ThumbConditional || encoding == ThumbJump ? kArmHalfwordSize : kArmWordSize;
}

} // namespace ensemble
