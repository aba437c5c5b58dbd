/*
 * Flattens an ImageProgram into the parallel lists of a PackedProgram. PackProgram first turns
 * each label map into a table of addresses ordered by index, then goes through the instructions
 * once, appending an operation and its operands to separate lists. No list says which operation an
 * operand belongs to: that follows from the order alone, so operands must be appended in the order
 * of their operations.
 */
#include "PackedProgram_p.h"

#include <new>

namespace ensemble {

namespace {

// Marks a table entry whose index no label has claimed.
constexpr Rva kUnassigned = 0xFFFFFFFF;

List<Rva> addressTable(const LabelMap &labels)
{
    List<Rva> table;
    for (const auto &[rva, label] : labels) {
        // The table is sized by the highest index, not by the number of labels, since trimming may
        // have removed some. Gaps can therefore lie before or between entries, but never after the
        // last.
        if (label.index >= table.size())
            table.resize(label.index + std::size_t(1), kUnassigned);
        table[label.index] = rva;
    }
    // A gap that repeats the entry before it costs one zero byte among the serialised deltas.
    Rva previous = 0;
    // With 0x1000 at index 0 and 0x3000 at index 2, the table becomes 0x1000, 0x1000, 0x3000. A
    // gap at the very start becomes 0.
    for (Rva &rva : table) {
        if (rva == kUnassigned)
            rva = previous;
        previous = rva;
    }
    return table;
}

void pack(const ImageInstruction &instruction, ExecutableKind executable, PackedProgram &packed)
{
    using Kind = ImageInstruction::Kind;
    switch (instruction.kind) {
    case Kind::Origin:
        packed.operations.push_back(OpOrigin);
        packed.origins.push_back(instruction.origin);
        break;
    case Kind::PlainBytes:
        packed.AppendCopy(instruction.bytes);
        break;
    case Kind::Rel32:
        packed.operations.push_back(OpRel32);
        packed.relativeIndexes.push_back(instruction.label->index);
        break;
    case Kind::Abs32:
        packed.operations.push_back(OpAbs32);
        packed.absoluteIndexes.push_back(instruction.label->index);
        break;
    case Kind::Rel32Arm:
        // The branch's operation is stored as it is, so it must not equal a PackedOp value, or it
        // would be read as that operation.
        packed.operations.push_back(instruction.armOperation);
        packed.relativeIndexes.push_back(instruction.label->index);
        break;
    case Kind::PeRelocTable:
        // Every kind other than Win32X86 takes the second operation.
        packed.operations.push_back(executable == ExecutableKind::Win32X86 ? OpPe32RelocTable : OpPe32PlusRelocTable);
        break;
    case Kind::ElfRelocTable:
        packed.operations.push_back(OpElfRelocTable);
        break;
    case Kind::ElfArmRelocTable:
        packed.operations.push_back(OpElfArmRelocTable);
        break;
    }
}

} // namespace

void PackedProgram::AppendCopy(Bytes bytes)
{
    // Otherwise an empty run would leave an operation that copies nothing and alter the lists that
    // the patch corrects.
    if (bytes.empty())
        return;
    const auto count = std::uint32_t(bytes.size());
    const auto endsWith = [this](PackedOp operation) { return !operations.empty() && operations.back() == operation; };
    if (endsWith(OpCopy)) {
        copyCounts.back() += count;
    } else if (endsWith(OpCopyOne)) {
        // OpCopyOne has no entry in copyCounts, so its byte is counted now that the run grows. One
        // byte followed by 3 more turns OpCopyOne into OpCopy with a count of 4.
        operations.back() = OpCopy;
        copyCounts.push_back(1 + count);
    } else if (count == 1) {
        operations.push_back(OpCopyOne);
    } else {
        operations.push_back(OpCopy);
        copyCounts.push_back(count);
    }
    copyBytes.insert(copyBytes.end(), bytes.begin(), bytes.end());
}

std::optional<PackedProgram> PackProgram(const ImageProgram &program)
try {
    PackedProgram packed;
    packed.imageBase = std::uint32_t(program.imageBase());
    // The labels must have been numbered by now. If all indexes were still 0, the table would
    // shrink to a single entry.
    packed.absoluteRvas = addressTable(program.absoluteLabels());
    packed.relativeRvas = addressTable(program.relativeLabels());
    for (const ImageInstruction &instruction : program.instructions())
        pack(instruction, program.kind(), packed);
    return packed;
} catch (const std::bad_alloc &) {
    return std::nullopt;
}

} // namespace ensemble
