/*
 * Collects the instructions of an executable and the labels they refer to. Emitting an address
 * counts a reference on the label of its target, and the instruction keeps a pointer to that
 * label. After everything is emitted, AssignLabelIndexes numbers the labels, and TrimArmLabels can
 * then remove rare ones, which leaves gaps in the numbering.
 */
#include "ImageProgram_p.h"

namespace ensemble {

namespace {

using Kind = ImageInstruction::Kind;

// The limit is inclusive: a label with 5 references is rare, one with 6 is not.
constexpr std::uint32_t kMaxReferencesOfRareLabel = 5;

// Finds or creates the label of `target`. The pointer stays valid while other labels are added,
// because a std::map never moves its entries; a container that relocates them would leave the
// instructions dangling.
const AddressLabel *addReference(LabelMap &labels, Rva target)
{
    AddressLabel &label = labels[target];
    ++label.referenceCount;
    return &label;
}

bool isRare(const AddressLabel &label)
{
    return label.referenceCount <= kMaxReferencesOfRareLabel;
}

} // namespace

void ImageProgram::EmitOrigin(Rva rva)
{
    m_instructions.push_back({.kind = Kind::Origin, .origin = rva});
}

void ImageProgram::EmitBytes(Bytes bytes)
{
    if (bytes.empty())
        return;
    if (!m_instructions.empty() && m_instructions.back().kind == Kind::PlainBytes) {
        Bytes &run = m_instructions.back().bytes;
        // A run is a view, so two can merge only if they touch in memory. With 4 bytes at offset
        // 10 followed by 3 at offset 14, the run becomes 7 bytes at offset 10.
        if (run.data() + run.size() == bytes.data()) {
            run = {run.data(), run.size() + bytes.size()};
            return;
        }
    }
    m_instructions.push_back({.kind = Kind::PlainBytes, .bytes = bytes});
}

void ImageProgram::EmitRel32(Rva target)
{
    m_instructions.push_back({.kind = Kind::Rel32, .label = addReference(m_relativeLabels, target)});
}

void ImageProgram::EmitAbs32(Rva target)
{
    m_instructions.push_back({.kind = Kind::Abs32, .label = addReference(m_absoluteLabels, target)});
}

void ImageProgram::EmitRel32Arm(std::uint16_t operation, Rva target, Bytes instruction)
{
    const AddressLabel *label = addReference(m_relativeLabels, target);
    m_instructions.push_back({.kind = Kind::Rel32Arm, .armOperation = operation, .label = label, .bytes = instruction});
}

void ImageProgram::EmitPeRelocTable()
{
    m_instructions.push_back({.kind = Kind::PeRelocTable});
}

void ImageProgram::EmitElfRelocTable()
{
    m_instructions.push_back({.kind = Kind::ElfRelocTable});
}

void ImageProgram::EmitElfArmRelocTable()
{
    m_instructions.push_back({.kind = Kind::ElfArmRelocTable});
}

void ImageProgram::AssignLabelIndexes()
{
    for (LabelMap *labels : {&m_absoluteLabels, &m_relativeLabels}) {
        // Both maps count from 0, so an index means nothing without knowing which map it belongs
        // to.
        std::uint32_t index = 0;
        for (auto &[rva, label] : *labels)
            label.index = index++;
    }
}

bool ImageProgram::TrimArmLabels()
{
    if (m_kind != ExecutableKind::Elf32Arm)
        return true;
    for (ImageInstruction &instruction : m_instructions) {
        if (instruction.kind != Kind::Rel32Arm || !isRare(*instruction.label))
            continue;
        // Without the bytes of the instruction there is nothing to turn the branch back into.
        // Instructions before this one may already have been changed, so the program is of no use
        // after a failure.
        if (instruction.bytes.empty())
            return false;
        // The new run is not joined with its neighbours here; PackedProgram::AppendCopy does that
        // when the program is packed.
        instruction = {.kind = Kind::PlainBytes, .bytes = instruction.bytes};
    }
    // Labels go last, because the loop above reads them through the instructions. It leaves the
    // counts alone, so the same labels are rare here as there, and no remaining branch points to
    // an erased one.
    std::erase_if(m_relativeLabels, [](const auto &entry) { return isRare(entry.second); });
    return true;
}

} // namespace ensemble
