#include "BranchFilters_p.h"

#include <tavorin/pluginpkg/7z/RangeDecoder_p.h>

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>

namespace tavorin::sevenz {

namespace {

constexpr std::uint8_t kCall = 0xE8;
constexpr std::uint8_t kJump = 0xE9;
constexpr std::size_t kOperandSize = 4;
constexpr std::size_t kInstructionSize = 1 + kOperandSize;

bool isCallOrJump(std::uint8_t opcode)
{
    return opcode == kCall || opcode == kJump;
}

bool isConditionalJump(std::uint8_t previous, std::uint8_t opcode)
{
    constexpr std::uint8_t kTwoByteEscape = 0x0F;
    constexpr std::uint8_t kJumpFamily = 0x80;
    constexpr std::uint8_t kFamilyMask = 0xF0;
    return previous == kTwoByteEscape && (opcode & kFamilyMask) == kJumpFamily;
}

/// Whether this could be the top byte of a short distance. Only such operands are converted.
bool isSignByte(std::uint8_t byte)
{
    return byte == 0x00 || byte == 0xFF;
}

/// Bit n of `passedOver` says that an opcode n + 1 bytes back was left alone. Its operand ends inside this one, and
/// must look as unconvertible after this conversion as it did before.
bool isConverted(const std::uint8_t *instruction, unsigned passedOver)
{
    if (!isSignByte(instruction[kOperandSize]))
        return false;
    return passedOver == 0
        || (std::has_single_bit(passedOver) && !isSignByte(instruction[kOperandSize - std::bit_width(passedOver)]));
}

std::uint32_t relativeOperand(std::uint32_t operand, std::uint32_t instructionEnd, unsigned passedOver)
{
    constexpr unsigned kUnusedHighBits = 7;

    operand -= instructionEnd;
    if (passedOver != 0) {
        const unsigned sharedBits = 8 * (kOperandSize - std::bit_width(passedOver));
        // Once is enough: this leaves the complement of the stored byte there, which was no sign byte.
        if (isSignByte(std::uint8_t(operand >> (sharedBits - 8))))
            operand = (operand ^ ((1U << sharedBits) - 1)) - instructionEnd;
    }
    return std::int32_t(operand << kUnusedHighBits) >> kUnusedHighBits;
}

} // namespace

void convertX86Branches(MutableBytes block)
{
    constexpr unsigned kRememberedOpcodes = 0b111;

    unsigned passedOver = 0;
    for (std::size_t i = 0; i + kInstructionSize <= block.size();) {
        std::uint8_t *const instruction = &block[i];
        const bool candidate = isCallOrJump(*instruction);
        if (candidate && isConverted(instruction, passedOver)) {
            i += kInstructionSize;
            const auto absolute = qFromLittleEndian<std::uint32_t>(instruction + 1);
            qToLittleEndian(relativeOperand(absolute, std::uint32_t(i), passedOver), instruction + 1);
            passedOver = 0;
        } else {
            passedOver = (passedOver << 1 | unsigned{candidate}) & kRememberedOpcodes;
            ++i;
        }
    }
}

void convertArmBranches(MutableBytes block)
{
    constexpr std::size_t kWordSize = 4;
    constexpr std::uint32_t kBranchWithLink = 0xEB000000;
    constexpr std::uint32_t kOffsetMask = 0x00FFFFFF;
    constexpr std::uint32_t kPipelineWords = 2;

    for (std::size_t i = 0; i + kWordSize <= block.size(); i += kWordSize) {
        const auto word = qFromLittleEndian<std::uint32_t>(&block[i]);
        if ((word & ~kOffsetMask) != kBranchWithLink)
            continue;
        const std::uint32_t offset = word - std::uint32_t(i / kWordSize + kPipelineWords);
        qToLittleEndian(kBranchWithLink | (offset & kOffsetMask), &block[i]);
    }
}

K7zResult decodeBcj2(Bcj2Streams streams, MutableBytes output)
{
    if (streams.decisions.size() < RangeState::kStartBytes)
        return K7zResult::DataError;
    RangeDecoder<RangeMode::Checked> decoder(
        RangeState::fromStartBytes(streams.decisions.first<RangeState::kStartBytes>()),
        streams.decisions.subspan(RangeState::kStartBytes));
    std::array<Probability, 256> callAfter;
    Probability jump;
    Probability conditionalJump;

    std::size_t size = 0;
    for (auto next = streams.main.begin(); next != streams.main.end() && size < output.size(); ++next) {
        const std::uint8_t previous = size > 0 ? output[size - 1] : 0;
        const std::uint8_t opcode = *next;
        output[size++] = opcode;
        if (size == output.size() || !(isCallOrJump(opcode) || isConditionalJump(previous, opcode)))
            continue;

        const bool converted =
            decoder.decision(opcode == kCall ? callAfter[previous] : (opcode == kJump ? jump : conditionalJump));
        if (decoder.ranDry())
            return K7zResult::DataError;
        if (!converted)
            continue;

        auto &targets = opcode == kCall ? streams.calls : streams.jumps;
        if (targets.size() < kOperandSize)
            return K7zResult::DataError;
        std::uint32_t operand = qFromBigEndian<std::uint32_t>(targets.data()) - std::uint32_t(size + kOperandSize);
        targets = targets.subspan(kOperandSize);
        for (const std::size_t end = std::min(size + kOperandSize, output.size()); size < end; operand >>= 8)
            output[size++] = std::uint8_t(operand);
    }
    return size == output.size() ? K7zResult::Ok : K7zResult::DataError;
}

} // namespace tavorin::sevenz
