#include "DisassemblerElf32ARM_p.h"

#include <tavorin/pluginpkg/patch/ensemble/ArmBranch_p.h>

#include <elf.h>

namespace ensemble {

DisassemblerElf32ARM::DisassemblerElf32ARM(Bytes element)
    : DisassemblerElf32(element, EM_ARM, R_ARM_RELATIVE)
{
}

void DisassemblerElf32ARM::FindRel32InSection(Bytes code, Rva address)
{
    // ARM instructions are looked for a whole number of words after the last branch.
    bool mayBeArm = true;
    for (std::size_t position = 0; position < code.size();) {
        const Rva rva = address + Rva(position);
        if (const auto branch = decodeArmBranch(code.subspan(position), rva, mayBeArm)) {
            const Bytes instruction = code.subspan(position, armBranchSize(branch->operation));
            if (addBranch({rva, branch->displacement, instruction, branch->operation})) {
                position += instruction.size();
                mayBeArm = true;
                continue;
            }
        }
        position += kArmHalfwordSize;
        mayBeArm = !mayBeArm;
    }
}

void DisassemblerElf32ARM::EmitReference(const TypedRVA &branch, Rva target, ImageProgram &program) const
{
    program.EmitRel32Arm(branch.armOperation, target, branch.bytes);
}

void DisassemblerElf32ARM::WalkRelocationSection(const ElfRelocations &relocations, ImageProgram &program) const
{
    const std::size_t tableSize = absoluteLocations().size();
    if (tableSize == 0 || tableSize > relocations.count()) {
        program.EmitBytes(relocations.from(0));
        return;
    }

    std::size_t first = 0;
    while (first < relocations.count() && relocations.offset(first) != absoluteLocations().front())
        ++first;
    program.EmitBytes(relocations.before(first));

    // If the entries are not the whole table, those that were compared are lost. Existing patches count on that: their
    // last inner patch puts them back.
    const std::size_t matching = countRebuildableEntries(relocations, first);
    const std::size_t end = first + matching;
    if (matching == tableSize) {
        program.EmitElfArmRelocTable();
        program.EmitBytes(relocations.from(end));
    } else if (end < relocations.count()) {
        program.EmitBytes(relocations.from(end + 1));
    }
}

} // namespace ensemble
